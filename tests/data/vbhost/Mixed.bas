Attribute VB_Name = "Mixed"
Option Explicit
Dim x As Long' undefined:  and €™ÿ
Public Sub S()
End Sub