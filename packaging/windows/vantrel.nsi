; The Windows installer: the 64-bit plug-ins for 64-bit hosts (on 64-bit
; Windows only) and the 32-bit ones for 32-bit hosts, one component per
; format and variant, an uninstaller in Add/Remove Programs.
;
; makensis -DVERSION=<x.y.z> -DOUTFILE=<setup.exe> -DFILES=<files.nsh> vantrel.nsi
; FILES (written by sections.sh from packaging/formats.txt) holds the
; component sections and the function ProbeFolders.
;
; Command line: /S (silent), /VSTDIR64=<folder> and /VSTDIR32=<folder> (the
; VST 2 folders), /D=<folder> (where the uninstaller goes; last).
; Exit codes: 0 installed, 2 cancelled or a file could not be written (the
; files this run added are removed again), 3 a folder cannot be written
; (nothing is installed; the reason goes to the standard error stream too).

Unicode true
!include MUI2.nsh
!include x64.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include TextFunc.nsh
!include Sections.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel"
!define SETTINGS_KEY "Software\Marrowvane\Vantrel"
; Every file the installer writes, one full path a line ("dir " before a
; bundle folder): the uninstaller removes exactly these, the next install
; those of them that it does not write again.
!define INSTALL_LOG "$INSTDIR\installed-files.txt"
!define PREVIOUS_LOG "$INSTDIR\installed-files.previous.txt"

Name "Vantrel ${VERSION}"
OutFile "${OUTFILE}"
; $PROGRAMFILES64 is Program Files on 32-bit Windows too.
InstallDir "$PROGRAMFILES64\Vantrel"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
AllowSkipFiles off
ShowInstDetails show
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Vantrel"
VIAddVersionKey "CompanyName" "Marrowvane"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Vantrel ${VERSION} installer"
VIAddVersionKey "LegalCopyright" "Marrowvane"

Var VstDir64
Var VstDir32
Var InstallLog

!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_HEADER_TEXT "64-bit VST 2 folder"
!define MUI_DIRECTORYPAGE_TEXT_TOP "The 64-bit VST 2 plug-ins, for 64-bit hosts, go into this folder."
!define MUI_DIRECTORYPAGE_VARIABLE $VstDir64
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipOn32BitWindows
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "32-bit VST 2 folder"
!define MUI_DIRECTORYPAGE_TEXT_TOP "The 32-bit VST 2 plug-ins, for 32-bit hosts, go into this folder."
!define MUI_DIRECTORYPAGE_VARIABLE $VstDir32
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function SkipOn32BitWindows
  ${IfNot} ${RunningX64}
    Abort
  ${EndIf}
FunctionEnd

Function .onInit
  ; The uninstall entry belongs in the system's own registry view.
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  StrCpy $VstDir64 "$PROGRAMFILES64\VSTPlugins"
  StrCpy $VstDir32 "$PROGRAMFILES32\VSTPlugins"
  ; A reinstall offers the folders of the last install.
  ReadRegStr $0 HKLM "${SETTINGS_KEY}" "VstDir64"
  StrCmp $0 "" +2
  StrCpy $VstDir64 $0
  ReadRegStr $0 HKLM "${SETTINGS_KEY}" "VstDir32"
  StrCmp $0 "" +2
  StrCpy $VstDir32 $0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/VSTDIR64=" $R1
  ${IfNot} ${Errors}
    StrCpy $VstDir64 $R1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/VSTDIR32=" $R1
  ${IfNot} ${Errors}
    StrCpy $VstDir32 $R1
  ${EndIf}
FunctionEnd

; Tells the user why nothing was installed and stops with exit code 3: a
; message box, and a line on the standard error stream for silent installs
; started from a console.
!macro FailWith TEXT
  System::Call 'kernel32::GetStdHandle(i -12) p .r9'
  ${If} $9 P<> 0
  ${AndIf} $9 P<> -1
    FileWrite $9 "Vantrel setup: ${TEXT}$\r$\n"
  ${EndIf}
  MessageBox MB_ICONSTOP|MB_OK "${TEXT}" /SD IDOK
  SetErrorLevel 3
  Quit
!macroend

; Whether folder $0 can take files: creates it if missing, writes and
; deletes a probe file, and removes the folder again if it made it, so that
; a failed install leaves nothing behind.
Function ProbeFolder
  StrCpy $1 0
  IfFileExists "$0\*.*" +2
  StrCpy $1 1
  ClearErrors
  CreateDirectory "$0"
  FileOpen $2 "$0\vantrel-write-probe.tmp" w
  ${If} ${Errors}
    !insertmacro FailWith "Cannot write to the folder $0. Nothing was installed. Choose another folder or run the installer as an administrator."
  ${EndIf}
  FileClose $2
  Delete "$0\vantrel-write-probe.tmp"
  ${If} $1 = 1
    RMDir "$0"
  ${EndIf}
FunctionEnd

; Whether the install log $1 lists the line on the stack; 1 or 0 on the stack.
!macro LogHas UN
Function ${UN}LogHas
  Exch $6
  Push $7
  Push $8
  StrCpy $8 0
  ClearErrors
  FileOpen $7 "$1" r
  IfErrors done
  loop:
    ClearErrors
    FileRead $7 $R9
    IfErrors close
    ${TrimNewLines} $R9 $R9
    StrCmp $R9 $6 0 loop
    StrCpy $8 1
  close:
  FileClose $7
  done:
  StrCpy $6 $8
  Pop $8
  Pop $7
  Exch $6
FunctionEnd
!macroend
!insertmacro LogHas ""
!insertmacro LogHas "un."

; Removes what the install log $0 lists, except what the log $1 lists too
; (a path that is no file: nothing kept), then the log $0 itself.
!macro RemoveLoggedFiles UN
Function ${UN}RemoveLoggedFiles
  ClearErrors
  FileOpen $3 "$0" r
  IfErrors done
  loop:
    ClearErrors
    FileRead $3 $4
    IfErrors close
    ${TrimNewLines} $4 $4
    StrCmp $4 "" loop
    Push $4
    Call ${UN}LogHas
    Pop $5
    StrCmp $5 1 loop
    StrCpy $5 $4 4
    ${If} $5 == "dir "
      StrCpy $4 $4 "" 4
      RMDir /r "$4"
    ${Else}
      Delete "$4"
    ${EndIf}
    Goto loop
  close:
  FileClose $3
  Delete "$0"
  done:
FunctionEnd
!macroend
!insertmacro RemoveLoggedFiles ""
!insertmacro RemoveLoggedFiles "un."

; One built file into a folder, logged for the uninstaller.
!macro InstallFile FOLDER SOURCE NAME
  SetOutPath "${FOLDER}"
  File "${SOURCE}"
  FileWrite $InstallLog "${FOLDER}\${NAME}$\r$\n"
!macroend

; One bundle folder into a folder, logged as a whole.
!macro InstallBundle FOLDER SOURCE NAME
  SetOutPath "${FOLDER}"
  File /r "${SOURCE}"
  FileWrite $InstallLog "dir ${FOLDER}\${NAME}$\r$\n"
!macroend

Section "-Prepare"
  ; Every folder first, so that an unwritable one stops the install before
  ; any file is copied.
  StrCpy $0 "$INSTDIR"
  Call ProbeFolder
  Call ProbeFolders
  ; The older version's log is kept aside until this version is in place.
  IfFileExists "${INSTALL_LOG}" 0 +3
  Delete "${PREVIOUS_LOG}"
  Rename "${INSTALL_LOG}" "${PREVIOUS_LOG}"
  CreateDirectory "$INSTDIR"
  FileOpen $InstallLog "${INSTALL_LOG}" w
SectionEnd

!include "${FILES}"

Section "-Register"
  FileClose $InstallLog
  ; The older version's files that this one does not have go; the user's
  ; own files in the same folders are in no log and stay.
  StrCpy $0 "${PREVIOUS_LOG}"
  StrCpy $1 "${INSTALL_LOG}"
  Call RemoveLoggedFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${SETTINGS_KEY}" "VstDir64" "$VstDir64"
  WriteRegStr HKLM "${SETTINGS_KEY}" "VstDir32" "$VstDir32"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vantrel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Marrowvane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; A file that could not be written (one in use by a running host, say):
; the files this run added go again, and the older version's log is back.
Function .onInstFailed
  FileClose $InstallLog
  StrCpy $0 "${INSTALL_LOG}"
  StrCpy $1 "${PREVIOUS_LOG}"
  Call RemoveLoggedFiles
  Rename "${PREVIOUS_LOG}" "${INSTALL_LOG}"
  RMDir "$INSTDIR"
FunctionEnd

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

Section "Uninstall"
  StrCpy $0 "${INSTALL_LOG}"
  StrCpy $1 ""
  Call un.RemoveLoggedFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKLM "Software\Marrowvane"
SectionEnd
