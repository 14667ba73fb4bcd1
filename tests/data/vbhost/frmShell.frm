VERSION 5.00
Begin VB.MDIForm frmShell 
   BackColor       =   &H8000000C&
   Caption         =   "Orders"
   ClientHeight    =   5730
   ClientWidth     =   8880
   StartUpPosition =   3  'Windows Default
End
Attribute VB_Name = "frmShell"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
