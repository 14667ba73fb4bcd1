; The Windows installer: the program, the add-in's DLL, its README and licence under Program
; Files, the folder on the user's PATH, the add-in's class registered and listed in the IDE's
; add-in list, an uninstaller that takes all of it away again.
;   makensis -DVERSION=x.y.z -DSTAGE=folder-with-the-files -DOUTFILE=setup.exe tavrolin.nsi
; A 64-bit installer: it runs where only 64-bit programs can (Wine without its 32-bit part, too).
Target amd64-unicode
!include "WinMessages.nsh"

Name "Tavrolin ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tavrolin"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; $R0 a PATH value without the entry $R1 (in any letter case, with or without a final \), in $R2.
!macro RemovePathEntry prefix
Function ${prefix}RemovePathEntry
  StrCpy $R2 ""
  StrCpy $R3 ""
  StrCpy $R4 0
  loop:
    StrCpy $R5 $R0 1 $R4
    StrCmp $R5 "" piece
    StrCmp $R5 ";" piece
    StrCpy $R3 "$R3$R5"
    IntOp $R4 $R4 + 1
    Goto loop
  piece:
    StrCmp $R3 "" next
    StrCmp $R3 $R1 next
    StrCmp $R3 "$R1\" next
    StrCmp $R2 "" 0 +3
    StrCpy $R2 $R3
    Goto next
    StrCpy $R2 "$R2;$R3"
  next:
    StrCpy $R3 ""
    StrCmp $R5 "" done
    IntOp $R4 $R4 + 1
    Goto loop
  done:
FunctionEnd
!macroend
!insertmacro RemovePathEntry ""
!insertmacro RemovePathEntry "un."

Section "Tavrolin"
  SetOutPath "$INSTDIR"
  File "${STAGE}\tavrolin.exe"
  File "${STAGE}\Tavrolin.dll"
  File "${STAGE}\README.md"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetRegView 64
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tavrolin"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  ; The user's PATH, the folder once at its end.
  ReadRegStr $R0 HKCU "Environment" "Path"
  StrCpy $R1 "$INSTDIR"
  Call RemovePathEntry
  StrCmp $R2 "" 0 +3
  StrCpy $R2 "$INSTDIR"
  Goto +2
  StrCpy $R2 "$R2;$INSTDIR"
  WriteRegExpandStr HKCU "Environment" "Path" $R2
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500

  ; The add-in: its class registered (DllRegisterServer), and listed in the IDE's add-in list,
  ; not loaded at the IDE's start, unless it is listed already (DllInstall), by the DLL's own
  ; writer, which keeps every other line as it was.
  ExecWait '"$SYSDIR\regsvr32.exe" /s /i "$INSTDIR\Tavrolin.dll"'
SectionEnd

Section "Uninstall"
  ; The add-in's entry and class first, while its DLL is there to remove them.
  ExecWait '"$SYSDIR\regsvr32.exe" /s /u /i "$INSTDIR\Tavrolin.dll"'

  Delete "$INSTDIR\Tavrolin.dll"
  Delete "$INSTDIR\tavrolin.exe"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\LICENSE.txt"
  ; A history kept beside the program or the DLL by an administrator goes too.
  Delete "$INSTDIR\tavrolin.INI"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  SetRegView 64
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ReadRegStr $R0 HKCU "Environment" "Path"
  StrCpy $R1 "$INSTDIR"
  Call un.RemovePathEntry
  StrCmp $R2 "" 0 +3
  DeleteRegValue HKCU "Environment" "Path"
  Goto +2
  WriteRegExpandStr HKCU "Environment" "Path" $R2
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500
SectionEnd
