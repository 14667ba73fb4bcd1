; The Windows installer: the program, the add-in's DLLs, its README and licence under Program
; Files, the folder on the user's PATH, the add-in's class registered and listed in the IDE's
; add-in list, an uninstaller that takes all of it away again. The VB6 IDE is a 32-bit program
; and loads x86\Tavrolin.dll, registered in the 32-bit view of the registry; Tavrolin.dll beside
; the program is the 64-bit one, for 64-bit hosts.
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

; regsvr32 of the given bitness (the 32-bit one lives in SysWOW64 of a 64-bit Windows) with the
; given switches and DLL; a failed registration stops the installation with regsvr32's code.
!macro Regsvr32 regsvr32 switches dll
  ClearErrors
  ExecWait '"${regsvr32}" ${switches} "${dll}"' $0
  IfErrors +2
  IntCmp $0 0 +3
  MessageBox MB_ICONSTOP "regsvr32 ${switches} ${dll} failed ($0)" /SD IDOK
  Abort
!macroend

Section "Tavrolin"
  SetOutPath "$INSTDIR"
  File "${STAGE}\tavrolin.exe"
  File "${STAGE}\Tavrolin.dll"
  SetOutPath "$INSTDIR\x86"
  File "${STAGE}\x86\Tavrolin.dll"
  SetOutPath "$INSTDIR"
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

  ; The add-in: the 32-bit DLL's class registered (DllRegisterServer) by the 32-bit regsvr32, in
  ; the registry view the IDE reads, and listed in the IDE's add-in list, not loaded at the IDE's
  ; start, unless it is listed already (DllInstall), by the DLL's own writer, which keeps every
  ; other line as it was. Then the 64-bit DLL's class, in the 64-bit view.
  !insertmacro Regsvr32 "$WINDIR\SysWOW64\regsvr32.exe" "/s /i" "$INSTDIR\x86\Tavrolin.dll"
  !insertmacro Regsvr32 "$SYSDIR\regsvr32.exe" "/s" "$INSTDIR\Tavrolin.dll"
SectionEnd

Section "Uninstall"
  ; The add-in's entry and classes first, while the DLLs are there to remove them.
  ExecWait '"$WINDIR\SysWOW64\regsvr32.exe" /s /u /i "$INSTDIR\x86\Tavrolin.dll"'
  ExecWait '"$SYSDIR\regsvr32.exe" /s /u "$INSTDIR\Tavrolin.dll"'

  Delete "$INSTDIR\x86\Tavrolin.dll"
  Delete "$INSTDIR\x86\tavrolin.INI"
  RMDir "$INSTDIR\x86"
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
