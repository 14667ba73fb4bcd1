Attribute VB_Name = "Module1"
Option Explicit
Public Const Answer = 42

Sub Main()
End Subtrailing lone CR
and LF
ÅçÈ