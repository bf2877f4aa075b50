; The Windows installer: the 64-bit plug-ins for 64-bit hosts (on 64-bit
; Windows only) and the 32-bit ones for 32-bit hosts, one component per
; format and variant, the render command, an uninstaller in Add/Remove
; Programs.
;
; makensis -DVERSION=<x.y.z> -DOUTFILE=<setup.exe> -DFILES=<files.nsh> vantrel.nsi
; FILES (written by sections.sh from packaging/formats.txt) holds the
; component sections, their descriptions, the function ProbeFolders and
; which folder variables the components use.
;
; Command line: /S (silent); the folders /VSTDIR64=, /VSTDIR32= (VST 2),
; /CLAPDIR64=, /CLAPDIR32= (CLAP), /VST3DIR64=, /VST3DIR32= (VST 3), each a
; full path, quoted as a whole ("/VSTDIR64=C:\My Plugins") or after the
; equals sign (/VSTDIR64="C:\My Plugins") when it has spaces; /D=<folder>
; (the program folder: last, unquoted).
; Exit codes, each with its reason in a message box and on the standard
; error stream: 0 installed, 2 cancelled or a file could not be written (the
; files this run added are removed again), 3 a folder cannot be written or a
; file to replace is in use (nothing is installed), 4 the command line has
; an unknown option, a stray word or a folder that is not a full path
; (nothing is installed). The uninstaller exits 2 when a file is in use: it
; names it and keeps it logged, with itself and its Add/Remove entry.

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
BrandingText "Vantrel ${VERSION}: VST 2 and CLAP plug-ins, 32-bit and 64-bit"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Vantrel"
VIAddVersionKey "CompanyName" "Marrowvane"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Vantrel ${VERSION} installer"
VIAddVersionKey "LegalCopyright" "Marrowvane"

Var VstDir64
Var VstDir32
Var ClapDir64
Var ClapDir32
Var Vst3Dir64
Var Vst3Dir32
Var InstallLog
; The file being written, for the message when writing it fails.
Var CurrentFile
; The logged files that could not be removed (in use), log lines.
Var KeptFiles

; Tells the user TEXT: a message box, and a line on the standard error
; stream (after WHO) for silent runs started from a console.
!macro Tell WHO TEXT
  System::Call 'kernel32::GetStdHandle(i -12) p .r9'
  ${If} $9 P<> 0
  ${AndIf} $9 P<> -1
    FileWrite $9 "${WHO}: ${TEXT}$\r$\n"
  ${EndIf}
  MessageBox MB_ICONSTOP|MB_OK "${TEXT}" /SD IDOK
!macroend

; Tells the user why nothing was installed and stops with exit code CODE.
!macro FailWithCode CODE TEXT
  !insertmacro Tell "Vantrel setup" "${TEXT}"
  SetErrorLevel ${CODE}
  Quit
!macroend
!define FailWith "!insertmacro FailWithCode 3"

!macro ReadFolderSetting NAME VAR
  ReadRegStr $0 HKLM "${SETTINGS_KEY}" "${NAME}"
  StrCmp $0 "" +2
  StrCpy ${VAR} $0
!macroend

; One word of the command line in $R3 (an option, its quotes removed).
!macro FolderOption OPTION VAR
  StrLen $R6 "${OPTION}"
  StrCpy $R5 $R3 $R6
  ${If} $R5 == "${OPTION}"
    StrCpy $R5 $R3 "" $R6
    ; A full path: a drive and a backslash, or a network share.
    StrCpy $R6 $R5 2 1
    StrCpy $R7 $R5 2
    ${If} $R6 != ":\"
    ${AndIf} $R7 != "\\"
      !insertmacro FailWithCode 4 "The folder of ${OPTION} must be a full path such as C:\VST; got $\"$R5$\". A folder with spaces goes in quotes: $\"${OPTION}C:\My Plugins$\". Nothing was installed."
    ${EndIf}
    StrCpy ${VAR} $R5
    Goto next_word
  ${EndIf}
!macroend

; Reads the folder options. The parameters are split into words at spaces
; outside double quotes, and the quotes are removed, as the C runtime
; splits a command line: "/VSTDIR64=C:\My Plugins" and
; /VSTDIR64="C:\My Plugins" are the same word. Anything else but /S and
; /NCRC stops the installer with a message: a folder with spaces given
; without quotes would otherwise land somewhere the user did not ask for.
; /D= is the installer's own and ends the line.
Function ReadCommandLine
  ${GetParameters} $R0
  StrCpy $R1 0
  next_word:
    ; Spaces between words.
    StrCpy $R2 $R0 1 $R1
    StrCmp $R2 " " 0 +3
    IntOp $R1 $R1 + 1
    Goto next_word
    StrCmp $R2 "" done
    StrCpy $R2 $R0 3 $R1
    StrCmp $R2 "/D=" done
    ; One word into $R3, quotes toggling whether a space ends it.
    StrCpy $R3 ""
    StrCpy $R4 0
    next_char:
      StrCpy $R2 $R0 1 $R1
      StrCmp $R2 "" word_done
      IntOp $R1 $R1 + 1
      ${If} $R2 == '"'
        IntOp $R4 1 - $R4
        Goto next_char
      ${EndIf}
      ${If} $R2 == " "
      ${AndIf} $R4 = 0
        Goto word_done
      ${EndIf}
      StrCpy $R3 "$R3$R2"
      Goto next_char
    word_done:
    StrCmp $R3 "/S" next_word
    StrCmp $R3 "/NCRC" next_word
    !insertmacro FolderOption "/VSTDIR64=" $VstDir64
    !insertmacro FolderOption "/VSTDIR32=" $VstDir32
    !insertmacro FolderOption "/CLAPDIR64=" $ClapDir64
    !insertmacro FolderOption "/CLAPDIR32=" $ClapDir32
    !insertmacro FolderOption "/VST3DIR64=" $Vst3Dir64
    !insertmacro FolderOption "/VST3DIR32=" $Vst3Dir32
    StrCpy $R2 $R3 1
    ${If} $R2 == "/"
      !insertmacro FailWithCode 4 "Unknown option $\"$R3$\"; the options are /S, /VSTDIR64=, /VSTDIR32=, /CLAPDIR64=, /CLAPDIR32=, /VST3DIR64=, /VST3DIR32= and /D= (last). Nothing was installed."
    ${EndIf}
    !insertmacro FailWithCode 4 "Unexpected $\"$R3$\" on the command line. A folder with spaces goes in quotes, as in $\"/VSTDIR64=C:\My Plugins\VST$\". Nothing was installed."
  done:
FunctionEnd

Function .onInit
  ; The uninstall entry belongs in the system's own registry view.
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  StrCpy $VstDir64 "$PROGRAMFILES64\VSTPlugins"
  StrCpy $VstDir32 "$PROGRAMFILES32\VSTPlugins"
  StrCpy $ClapDir64 "$COMMONFILES64\CLAP"
  StrCpy $ClapDir32 "$COMMONFILES32\CLAP"
  StrCpy $Vst3Dir64 "$COMMONFILES64\VST3"
  StrCpy $Vst3Dir32 "$COMMONFILES32\VST3"
  ; A reinstall offers the folders of the last install.
  !insertmacro ReadFolderSetting VstDir64 $VstDir64
  !insertmacro ReadFolderSetting VstDir32 $VstDir32
  !insertmacro ReadFolderSetting ClapDir64 $ClapDir64
  !insertmacro ReadFolderSetting ClapDir32 $ClapDir32
  !insertmacro ReadFolderSetting Vst3Dir64 $Vst3Dir64
  !insertmacro ReadFolderSetting Vst3Dir32 $Vst3Dir32
  Call ReadCommandLine
FunctionEnd

; Whether file $0, when it is there already, can be replaced: a plug-in
; loaded by a running host or render cannot, and the install would stop
; halfway. A folder in its place is left to the copy, which fails and takes
; back what it wrote.
Function ProbeFile
  IfFileExists "$0\*.*" done
  IfFileExists "$0" 0 done
  ClearErrors
  FileOpen $2 "$0" a
  ${If} ${Errors}
    ${FailWith} "The file $0 is in use (a host or a render has it loaded?). Close that program and run the installer again. Nothing was installed."
  ${EndIf}
  FileClose $2
  done:
FunctionEnd

; The folders of $0 and of its parents that do not exist yet, as log lines
; "made <folder>" (deepest first) in $R8: the uninstaller removes them when
; they are empty.
Function MissingFolders
  Push $0
  Push $1
  StrCpy $R8 ""
  loop:
    IfFileExists "$0\*.*" done
    StrCpy $R8 "$R8made $0$\r$\n"
    ${GetParent} "$0" $1
    StrCmp $1 "" done
    StrCmp $1 $0 done
    StrCpy $0 $1
    Goto loop
  done:
  Pop $1
  Pop $0
FunctionEnd

; Removes the folders from $0 up to $4 (the topmost one made), each only
; if empty.
!macro RemoveProbeFolders
  ${If} $4 != ""
    StrCpy $3 $0
    ${Do}
      RMDir "$3"
      ${IfThen} $3 == $4 ${|} ${Break} ${|}
      ${GetParent} "$3" $3
    ${LoopUntil} $3 == ""
  ${EndIf}
!macroend

; Whether folder $0 can take files: creates it if missing, writes and
; deletes a probe file, and removes the folders it made for that again, so
; that a failed install leaves nothing behind.
Function ProbeFolder
  ; $4: the topmost folder of $0's path that is missing, or "" when $0 is there.
  StrCpy $4 ""
  StrCpy $3 $0
  ${DoUntil} ${FileExists} "$3\*.*"
    StrCpy $4 $3
    ${GetParent} "$3" $3
    ${IfThen} $3 == "" ${|} ${ExitDo} ${|}
  ${Loop}
  ClearErrors
  CreateDirectory "$0"
  FileOpen $2 "$0\vantrel-write-probe.tmp" w
  ${If} ${Errors}
    !insertmacro RemoveProbeFolders
    ${FailWith} "Cannot write to the folder $0. Nothing was installed. Choose another folder or run the installer as an administrator."
  ${EndIf}
  FileClose $2
  Delete "$0\vantrel-write-probe.tmp"
  !insertmacro RemoveProbeFolders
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
; (a path that is no file: nothing kept), then the folders it made once
; they are empty, then the log $0 itself.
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
    StrCpy $5 $4 5
    StrCmp $5 "made " loop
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
      ${If} ${FileExists} "$4"
        StrCpy $KeptFiles "$KeptFiles$4$\r$\n"
      ${EndIf}
    ${EndIf}
    Goto loop
  close:
  FileClose $3
  ; The made folders in passes until none goes: a folder made inside one
  ; made earlier empties its parent only once it is gone itself.
  folders:
    StrCpy $9 0
    FileOpen $3 "$0" r
    folder:
      ClearErrors
      FileRead $3 $4
      IfErrors folders_read
      ${TrimNewLines} $4 $4
      StrCpy $5 $4 5
      StrCmp $5 "made " 0 folder
      Push $4
      Call ${UN}LogHas
      Pop $5
      StrCmp $5 1 folder
      StrCpy $4 $4 "" 5
      IfFileExists "$4\*.*" 0 folder
      RMDir "$4"
      IfFileExists "$4\*.*" folder
      IntOp $9 $9 + 1
      Goto folder
    folders_read:
    FileClose $3
    IntCmp $9 0 0 0 folders
  Delete "$0"
  done:
FunctionEnd
!macroend
!insertmacro RemoveLoggedFiles ""
!insertmacro RemoveLoggedFiles "un."

; The older version's log lines "made <folder>" into the new log: those
; folders are still the installer's to remove.
Function CarryMadeFolders
  ClearErrors
  FileOpen $3 "${PREVIOUS_LOG}" r
  IfErrors done
  loop:
    ClearErrors
    FileRead $3 $4
    IfErrors close
    StrCpy $5 $4 5
    StrCmp $5 "made " 0 loop
    FileWrite $InstallLog $4
    Goto loop
  close:
  FileClose $3
  done:
FunctionEnd

; One built file into a folder, logged for the uninstaller.
!macro InstallFile FOLDER SOURCE NAME
  StrCpy $0 "${FOLDER}"
  Call MissingFolders
  FileWrite $InstallLog $R8
  StrCpy $CurrentFile "${FOLDER}\${NAME}"
  SetOutPath "${FOLDER}"
  File "${SOURCE}"
  FileWrite $InstallLog "${FOLDER}\${NAME}$\r$\n"
!macroend

; One bundle folder into a folder, logged as a whole.
!macro InstallBundle FOLDER SOURCE NAME
  StrCpy $0 "${FOLDER}"
  Call MissingFolders
  FileWrite $InstallLog $R8
  StrCpy $CurrentFile "${FOLDER}\${NAME}"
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
  StrCpy $0 "$INSTDIR"
  Call MissingFolders
  CreateDirectory "$INSTDIR"
  FileOpen $InstallLog "${INSTALL_LOG}" w
  FileWrite $InstallLog $R8
  Call CarryMadeFolders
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
  WriteRegStr HKLM "${SETTINGS_KEY}" "ClapDir64" "$ClapDir64"
  WriteRegStr HKLM "${SETTINGS_KEY}" "ClapDir32" "$ClapDir32"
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
  !insertmacro Tell "Vantrel setup" "Cannot write $CurrentFile (in use by a host or a render, or something in its place). The files this run copied were taken back."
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
  ; The log is read from a copy, so that the program folder and the folders
  ; made for it are empty when their turn comes.
  InitPluginsDir
  CopyFiles /SILENT "${INSTALL_LOG}" "$PLUGINSDIR\installed-files.txt"
  Delete "${INSTALL_LOG}"
  Delete "$INSTDIR\uninstall.exe"
  StrCpy $0 "$PLUGINSDIR\installed-files.txt"
  StrCpy $1 ""
  StrCpy $KeptFiles ""
  CopyFiles /SILENT "$0" "$PLUGINSDIR\made.txt"
  Call un.RemoveLoggedFiles
  ${If} $KeptFiles != ""
    ; A file in use stays logged, with the folders made and the uninstaller
    ; and its entry, so that running the uninstaller again finishes the job.
    CreateDirectory "$INSTDIR"
    FileOpen $3 "${INSTALL_LOG}" w
    FileWrite $3 $KeptFiles
    FileOpen $6 "$PLUGINSDIR\made.txt" r
    ${Do}
      ClearErrors
      FileRead $6 $4
      ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
      StrCpy $5 $4 5
      ${IfThen} $5 == "made " ${|} FileWrite $3 $4 ${|}
    ${Loop}
    FileClose $6
    FileClose $3
    ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
      CopyFiles /SILENT "$EXEPATH" "$INSTDIR\uninstall.exe"
    ${EndIf}
    !insertmacro Tell "Vantrel uninstall" "Cannot remove these files, they are in use (by a host or a render?):$\r$\n$KeptFiles Close that program and run the uninstaller again; everything else is removed."
    SetErrorLevel 2
    Return
  ${EndIf}
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKLM "Software\Marrowvane"
SectionEnd

; The pages, after the sections: a folder page shows only while a selected
; component installs into its folder (the defines and macros of FILES).
!define MUI_WELCOMEPAGE_TITLE "Vantrel ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Vantrel is an audio effect: a filter whose five coefficients glide to new random values once per cycle, in time with the host's tempo.$\r$\n$\r$\nThis installs it as VST 2 and CLAP plug-ins for 64-bit and 32-bit hosts, and the render command that runs audio files through it without a host. Close your hosts before you go on.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_SUBTEXT "Choose the plug-in formats and variants your hosts load, and whether to add the render command."
!define MUI_COMPONENTSPAGE_TEXT_TOP "Each format is one component; point at one to read what it installs."
!insertmacro MUI_PAGE_COMPONENTS

!macro FolderPage VAR VARIABLE WIDE TITLE TEXT
  !ifdef USES_${VAR}
    Function SkipUnused_${VAR}
      !if ${WIDE} = 64
        ${IfNot} ${RunningX64}
          Abort
        ${EndIf}
      !endif
      !insertmacro IfUnused_${VAR}
        Abort
      ${EndIf}
    FunctionEnd
    !define MUI_PAGE_HEADER_TEXT "${TITLE}"
    !define MUI_PAGE_HEADER_SUBTEXT "Where your ${WIDE}-bit hosts look for these plug-ins."
    !define MUI_DIRECTORYPAGE_TEXT_TOP "${TEXT}"
    !define MUI_DIRECTORYPAGE_VARIABLE ${VARIABLE}
    !define MUI_PAGE_CUSTOMFUNCTION_PRE SkipUnused_${VAR}
    !insertmacro MUI_PAGE_DIRECTORY
  !endif
!macroend
!insertmacro FolderPage VstDir64 $VstDir64 64 "64-bit VST 2 folder" "The 64-bit VST 2 plug-ins, for 64-bit hosts, go into this folder. Choose the one your host scans (its plug-in settings show it)."
!insertmacro FolderPage VstDir32 $VstDir32 32 "32-bit VST 2 folder" "The 32-bit VST 2 plug-ins, for 32-bit hosts, go into this folder. Choose the one your host scans (its plug-in settings show it)."
!insertmacro FolderPage ClapDir64 $ClapDir64 64 "64-bit CLAP folder" "vantrel.clap for 64-bit hosts goes into this folder. CLAP hosts look in Common Files\CLAP; choose another folder only if your host is set to scan it."
!insertmacro FolderPage ClapDir32 $ClapDir32 32 "32-bit CLAP folder" "vantrel.clap for 32-bit hosts goes into this folder. CLAP hosts look in Common Files\CLAP; choose another folder only if your host is set to scan it."
!insertmacro FolderPage Vst3Dir64 $Vst3Dir64 64 "64-bit VST 3 folder" "The VST 3 plug-ins for 64-bit hosts go into this folder. VST 3 hosts look in Common Files\VST3."
!insertmacro FolderPage Vst3Dir32 $Vst3Dir32 32 "32-bit VST 3 folder" "The VST 3 plug-ins for 32-bit hosts go into this folder. VST 3 hosts look in Common Files\VST3."
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Vantrel ${VERSION} is installed"
!define MUI_FINISHPAGE_TEXT "Now rescan plug-ins in your host (in its plug-in manager or settings), so that it finds Vantrel. A host that was running during the install sees it after a restart.$\r$\n$\r$\nTo remove Vantrel, use Add/Remove Programs."
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro ComponentDescriptions
!insertmacro MUI_FUNCTION_DESCRIPTION_END
