Attribute VB_Name = "Geometry"
Option Explicit

' Seen by every module of the project
Public Type TPoint
    X As Single
    Y As Single
End Type

Type TSize
    Width As Single
    Height As Single
End Type

' Seen only here
Private Type TSecret
    Key As Long
End Type

Public Function Origin() As TPoint
End Function
