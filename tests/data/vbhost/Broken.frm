VERSION 5.00
Begin VB.Form frmBroken 
   Caption         =   "Broken"
   Begin VB.Label lblX 
      Caption         =   "X"
   End
