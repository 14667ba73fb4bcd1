Attribute VB_Name = "modMain"
Option Explicit

Public Loans As CLoans

#If Win32 Then
Private Declare Function GetTickCount Lib "kernel32" () As Long
#End If

Public Sub Main()
    Set Loans = New CLoans
    frmMain.Show
End Sub

Public Function Elapsed(ByVal Since As Long) As Long
    Elapsed = GetTickCount() - Since
End Function
