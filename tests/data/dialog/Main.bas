Attribute VB_Name = "Main"
Option Explicit

Public Sub Main()
    frmMain.Show
End Sub
