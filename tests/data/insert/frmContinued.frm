VERSION 5.00
Begin VB.Form frmContinued 
   Caption         =   "Fortsetzung – Zeilen"
   ClientHeight    =   1200
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   2400
   LinkTopic       =   "Form1"
   ScaleHeight     =   1200
   ScaleWidth      =   2400
End
Attribute VB_Name = "frmContinued"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private m_Opened As Date

Private Sub _
    Form_Initialize()
    m_Opened = Now ' End Sub comes later
    Caption = "End Sub"
End Sub  ' Form_Initialize

Private Sub Form_Load()
    Dim Total As Long: Total = 0
End Sub
