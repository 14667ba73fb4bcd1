Attribute VB_Name = "Tricky"
Option Explicit
' Sub InComment() is only a comment
Rem Public Function AlsoComment()
Private Const Msg As String = "Private Sub NotAHeading()"

#If Win32 Then
Private Declare Function GetTickCount Lib "kernel32" () As Long
#Else
Private Declare Function GetTickCount Lib "kernel" () As Integer
#End If

Public Enum Colour
    Red = 1
End Enum

Private Type Pair
    Key As String
End Type

' leading comment of Start
Public Function Start(ByVal a As Long, _
                      ByVal b As Long) As Long
    Start = a + b ' End Function in a comment
    Debug.Print "End Function"
End Function
End Sub

Private Static Sub Counter()
    If True Then
    End If
End Sub

#If DEBUG Then
Friend Sub Trace(ByVal s As String)
#Else
Friend Sub Trace(ByVal s As Long)
#End If
    Debug.Print s
End Sub
Public Sub Tail(): End Sub

