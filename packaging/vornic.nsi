; Vornic installer, one per architecture. scripts/package.sh runs:
;   makensis -DARCH=x64|x86 -DVERSION=1.0 -DSTAGE=<folder with the programs>
;            -DOUTFILE=<installer> -DICON=<vornic.ico> -DGUIDE=<GUIDE.html> vornic.nsi
; A per-user install: the program's settings live in the user's registry hive,
; so the installer and uninstaller run as that user, without elevation, and the
; uninstaller's "Remove my settings, lists and logs" reaches the right hive.
; Silent uninstall keeps the user's data unless /REMOVEDATA is given.
;
; The two builds install side by side, never over each other: each has its
; own folder, Start-menu folder and uninstall entry ("Vornic" for the 64-bit
; build, "Vornic (32-bit)" for the other). Both use the same settings and
; lists, as the program does wherever it runs from.

Unicode true
!if "${ARCH}" == "x64"
  Target amd64-unicode
  !define BITS "64-bit"
  !define FOLDER "Vornic"
!else
  Target x86-unicode
  !define BITS "32-bit"
  !define FOLDER "Vornic (32-bit)"
!endif

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Vornic"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${FOLDER}"
!define SETTINGS_KEY "Software\Vornic"
!define PROGRAMS_MENU "$SMPROGRAMS\${FOLDER}"

Name "${PRODUCT} ${VERSION} (${BITS})"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${FOLDER}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}.0.0"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup (${ARCH})"
VIAddVersionKey "CompanyName" "${PRODUCT}"
VIAddVersionKey "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\GUIDE.html"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Read the guide"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "Your word list, permi-x list and settings stay unless you tick the box below."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; --- Programs that run from the install folder.
; A running program's file can be neither replaced nor removed, so setup
; would fail half way, or remove the uninstall entry and leave the files.
; Setup looks first: each vornic.exe, vornic-password.exe or roomsim.exe that
; runs from $INSTDIR is named, and with the user's OK asked to close. Vornic
; goes first, so that it can still say goodbye in the room: its bar gets
; WM_CLOSE, which runs Exit (Vornic stores any change it still holds, posts
; its closing notices and ends), and setup waits up to 10 s. Only then does
; it offer to end Vornic by force, saying that changes not yet stored are
; lost. The simulator's main window gets WM_CLOSE too; the password tool, a
; console program whose window belongs to the console host, gets none. They
; hold nothing to store and are ended without a second question when they
; do not close. A copy setup cannot end (started as administrator, or by
; another user) is named with what to do before anything is asked, and setup
; stops before it changes anything. A silent run answers OK to every
; question.
!macro RUNNING_PROGRAMS un WHO
; $R3: a program's file name. Sets $R0 to the id of a process running
; $INSTDIR\$R3 (0 when none) and $R1 to its path. K32EnumProcesses and
; QueryFullProcessImageNameW: Windows 7 on.
Function ${un}FindRunning
  StrCpy $R0 0
  StrCpy $R1 ""
  System::Alloc 16384
  Pop $0
  System::Call "kernel32::K32EnumProcesses(p r0, i 16384, *i .r1) i .r2"
  ${If} $2 <> 0
    IntOp $1 $1 / 4
    StrCpy $2 0
    ${DoWhile} $2 < $1
      IntOp $3 $2 * 4
      IntPtrOp $3 $0 + $3
      System::Call "*$3(i .r4)"
      ; PROCESS_QUERY_LIMITED_INFORMATION
      System::Call "kernel32::OpenProcess(i 0x1000, i 0, i r4) p .r5"
      ${If} $5 != 0
        System::Call "kernel32::QueryFullProcessImageNameW(p r5, i 0, w .r6, *i ${NSIS_MAX_STRLEN}) i .r7"
        System::Call "kernel32::CloseHandle(p r5)"
        ${If} $7 <> 0
        ${AndIf} $6 == "$INSTDIR\$R3"
          StrCpy $R0 $4
          StrCpy $R1 $6
          ${Break}
        ${EndIf}
      ${EndIf}
      IntOp $2 $2 + 1
    ${Loop}
  ${EndIf}
  System::Free $0
FunctionEnd

; Posts WM_CLOSE to each top-level window of class $R4 that process $R0
; owns; posted, so that a program that does not answer never holds setup.
; Sets $R5 to how many took it.
Function ${un}AskToClose
  StrCpy $R5 0
  StrCpy $1 0
  ${Do}
    System::Call "user32::FindWindowExW(p 0, p r1, w R4, p 0) p .r1"
    ${If} $1 == 0
      ${Break}
    ${EndIf}
    System::Call "user32::GetWindowThreadProcessId(p r1, *i .r2) i"
    ${If} $2 == $R0
      System::Call "user32::PostMessageW(p r1, i 0x10, p 0, p 0) i .r3"
      ${If} $3 <> 0
        IntOp $R5 $R5 + 1
      ${EndIf}
    ${EndIf}
  ${Loop}
FunctionEnd

; Sets $R7 to 1 when process $R0 ends within $R6 milliseconds, else 0.
Function ${un}WaitForEnd
  StrCpy $R7 0
  ; SYNCHRONIZE
  System::Call "kernel32::OpenProcess(i 0x100000, i 0, i R0) p .r5"
  ${If} $5 != 0
    System::Call "kernel32::WaitForSingleObject(p r5, i R6) i .r6"
    System::Call "kernel32::CloseHandle(p r5)"
    ${If} $6 == 0
      StrCpy $R7 1
    ${EndIf}
  ${EndIf}
FunctionEnd

; Ends process $R0 ($R1) by force. When the system refuses and it still
; runs, it runs with more rights than setup: says what to do, and stops.
Function ${un}EndByForce
  DetailPrint "Ending $R1"
  StrCpy $6 0
  ; PROCESS_TERMINATE | SYNCHRONIZE
  System::Call "kernel32::OpenProcess(i 0x100001, i 0, i R0) p .r5"
  ${If} $5 != 0
    System::Call "kernel32::TerminateProcess(p r5, i 1) i .r6"
    System::Call "kernel32::WaitForSingleObject(p r5, i 5000)"
    System::Call "kernel32::CloseHandle(p r5)"
  ${EndIf}
  ${If} $6 == 0
    StrCpy $R9 $R0
    Call ${un}FindRunning
    ${If} $R0 == $R9
      MessageBox MB_OK|MB_ICONSTOP "$R1 cannot be closed by ${WHO}: it runs with more rights than ${WHO} (it was started as administrator) or as another user.$\r$\n$\r$\nClose it yourself (Vornic with Exit on its bar, which stores what it holds first) and run ${WHO} again, or run ${WHO} as administrator. Nothing was changed." /SD IDOK
      SetErrorLevel 3
      Abort "$R1 cannot be closed; nothing was changed."
    ${EndIf}
  ${EndIf}
FunctionEnd

; Stops at once, saying so, when process $R0 ($R1) runs with more rights
; than setup (started as administrator, or by another user): setup can
; neither ask it to close nor end it, so it asks nothing about closing it
; and warns of nothing it cannot do.
Function ${un}StopIfOutOfReach
  ; PROCESS_TERMINATE | SYNCHRONIZE
  System::Call "kernel32::OpenProcess(i 0x100001, i 0, i R0) p .r5"
  ${If} $5 == 0
    MessageBox MB_OK|MB_ICONSTOP "$R1 cannot be closed by ${WHO}: it runs with more rights than ${WHO} (it was started as administrator) or as another user.$\r$\n$\r$\nClose it yourself (Vornic with Exit on its bar, which stores what it holds first) and run ${WHO} again, or run ${WHO} as administrator. Nothing was changed." /SD IDOK
    SetErrorLevel 3
    Abort "$R1 cannot be closed; nothing was changed."
  ${EndIf}
  System::Call "kernel32::CloseHandle(p r5)"
FunctionEnd

; Closes every copy of $INSTDIR\$R3 that runs. $R4: the class of its
; window that is asked to close ("" for none); $R8: 1 for Vornic, which may
; hold changes not yet stored and is ended by force only with the user's OK.
Function ${un}CloseProgram
  StrCpy $R2 0
  ${Do}
    Call ${un}FindRunning
    ${If} $R0 == 0
      Return
    ${EndIf}
    IntOp $R2 $R2 + 1
    ${If} $R2 > 5
      MessageBox MB_OK|MB_ICONSTOP "$R1 is still running and could not be closed. Close it, then run ${WHO} again; nothing was changed." /SD IDOK
      SetErrorLevel 3
      Abort "$R1 is still running; nothing was changed."
    ${EndIf}
    ${If} $R2 == 1
      Call ${un}StopIfOutOfReach
      ${If} $R8 == 1
        StrCpy $R9 "Vornic is asked to end as a click on Exit on its bar ends it: it first stores every change it still holds. Should it not end within 10 seconds, ${WHO} asks you before ending it by force."
      ${Else}
        StrCpy $R9 "It holds nothing to store and is closed, by force if need be."
      ${EndIf}
      MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$R1 is running.$\r$\n$\r$\nClick OK to have ${WHO} close it. $R9$\r$\n$\r$\nClick Cancel to stop without changing anything." /SD IDOK IDOK ask
      SetErrorLevel 3
      Abort "Stopped: $R1 is running; nothing was changed."
    ${EndIf}
  ask:
    StrCpy $R5 0
    ${If} $R4 != ""
      DetailPrint "Asking $R1 to close"
      Call ${un}AskToClose
    ${EndIf}
    StrCpy $R7 0
    ${If} $R5 > 0
      StrCpy $R6 10000
      Call ${un}WaitForEnd
    ${EndIf}
    ${If} $R7 == 0
      ${If} $R8 == 1
        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$R1 did not end when asked.$\r$\n$\r$\nClick OK to end it by force: changes it has not stored yet are lost (a red ! on its bar shows them).$\r$\n$\r$\nClick Cancel to stop without changing anything; you can then close it with Exit on its bar." /SD IDOK IDOK force
        SetErrorLevel 3
        Abort "Stopped: $R1 is running; nothing was changed."
      ${EndIf}
    force:
      Call ${un}EndByForce
    ${EndIf}
  ${Loop}
FunctionEnd

Function ${un}CloseRunning
  StrCpy $R3 "vornic.exe"
  StrCpy $R4 "VornicMain"
  StrCpy $R8 1
  Call ${un}CloseProgram
  StrCpy $R3 "vornic-password.exe"
  StrCpy $R4 ""
  StrCpy $R8 0
  Call ${un}CloseProgram
  StrCpy $R3 "roomsim.exe"
  StrCpy $R4 "AOL Frame25"
  Call ${un}CloseProgram
FunctionEnd
!macroend
!insertmacro RUNNING_PROGRAMS "" "setup"
!insertmacro RUNNING_PROGRAMS "un." "the uninstaller"

Function .onInit
  !if "${ARCH}" == "x64"
    SetRegView 64
  !endif
FunctionEnd

Section "Vornic" SecProgram
  SectionIn RO
  Call CloseRunning
  SetOutPath "$INSTDIR"
  File "${STAGE}\vornic.exe"
  File "${STAGE}\vornic-password.exe"
  File "${STAGE}\roomsim.exe"
  File "${GUIDE}"
  Delete "$INSTDIR\GUIDE.txt"  ; the guide as an earlier setup shipped it
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext current
  CreateDirectory "${PROGRAMS_MENU}"
  CreateShortcut "${PROGRAMS_MENU}\Vornic.lnk" "$INSTDIR\vornic.exe"
  ; The simulator with a practice Vornic beside it, of settings, lists and
  ; logs of its own; closing the simulator ends both.
  Delete "${PROGRAMS_MENU}\Room simulator.lnk"
  Delete "${PROGRAMS_MENU}\Practise in the room simulator.lnk"
  CreateShortcut "${PROGRAMS_MENU}\Practise in the room simulator.lnk" "$INSTDIR\roomsim.exe" "--practice"
  ; --pause keeps the tool's window open until its result has been read.
  CreateShortcut "${PROGRAMS_MENU}\Set the reserved-handle password.lnk" "$INSTDIR\vornic-password.exe" "--pause"
  CreateShortcut "${PROGRAMS_MENU}\Vornic guide.lnk" "$INSTDIR\GUIDE.html"
  CreateShortcut "${PROGRAMS_MENU}\Uninstall Vornic.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION} (${BITS})"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vornic.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as "Apps & features" shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "un.Vornic" UnSecProgram
  SectionIn RO
  Call un.CloseRunning
  SetShellVarContext current
  Delete "$INSTDIR\vornic.exe"
  Delete "$INSTDIR\vornic-password.exe"
  Delete "$INSTDIR\roomsim.exe"
  Delete "$INSTDIR\GUIDE.html"
  Delete "$INSTDIR\GUIDE.txt"
  ; The uninstall entry goes only with the programs: should one stay, the
  ; entry is kept so that the uninstaller can be run again.
  ${If} ${FileExists} "$INSTDIR\vornic.exe"
  ${OrIf} ${FileExists} "$INSTDIR\vornic-password.exe"
  ${OrIf} ${FileExists} "$INSTDIR\roomsim.exe"
    MessageBox MB_OK|MB_ICONSTOP "Some of Vornic's programs in $INSTDIR could not be removed. Close them and uninstall again." /SD IDOK
    SetErrorLevel 3
    Abort "Programs left in $INSTDIR; the uninstall entry stays."
  ${EndIf}
  ; Every entry setup makes, and the one an earlier setup made.
  Delete "${PROGRAMS_MENU}\Vornic.lnk"
  Delete "${PROGRAMS_MENU}\Practise in the room simulator.lnk"
  Delete "${PROGRAMS_MENU}\Room simulator.lnk"
  Delete "${PROGRAMS_MENU}\Set the reserved-handle password.lnk"
  Delete "${PROGRAMS_MENU}\Vornic guide.lnk"
  Delete "${PROGRAMS_MENU}\Uninstall Vornic.lnk"
  RMDir "${PROGRAMS_MENU}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; The lists and the files of ends in the user's folder FOLDER, each with
; the temporary file a save makes.
!macro RemoveUserFiles FOLDER
  !insertmacro RemoveUserFile "${FOLDER}" "word.txt"
  !insertmacro RemoveUserFile "${FOLDER}" "permi.txt"
  ; The ends of timed permi-x entries and of the guards' ignores.
  !insertmacro RemoveUserFile "${FOLDER}" "permi-ends.txt"
  !insertmacro RemoveUserFile "${FOLDER}" "flood-lifts.txt"
  !insertmacro RemoveUserFile "${FOLDER}" "repeat-lifts.txt"
  ; The members' strikes.
  !insertmacro RemoveUserFile "${FOLDER}" "strikes.txt"
  ; The words that never count for word-x, the trusted members and the
  ; places links may point at.
  !insertmacro RemoveUserFile "${FOLDER}" "word-allow.txt"
  !insertmacro RemoveUserFile "${FOLDER}" "trusted.txt"
  !insertmacro RemoveUserFile "${FOLDER}" "link-allow.txt"
  ; The next case number of the moderation log.
  !insertmacro RemoveUserFile "${FOLDER}" "cases.txt"
!macroend
!macro RemoveUserFile FOLDER NAME
  Delete "${FOLDER}\${NAME}"
  Delete "${FOLDER}\${NAME}.saving"
!macroend

; Unticked by default: the lists, settings and logs belong to the user. Only
; what the user's own account holds goes: the settings key (the password
; hash with it) and the lists and daily logs in the user's own folder. Files
; in C:\windows stay, whatever their name: that folder is shared, and a
; word.txt there may be another program's. Any other file the user put in
; the logs folder stays too, and so does the folder then.
Section /o "un.Remove my settings, lists and logs" UnSecUserData
  SetShellVarContext current
  !insertmacro RemoveUserFiles "$LOCALAPPDATA\Vornic"
  Delete "$LOCALAPPDATA\Vornic\logs\????-??-??.log"
  RMDir "$LOCALAPPDATA\Vornic\logs"
  ; The practice profile's: the same files in a folder of their own (its
  ; settings go with the key below).
  !insertmacro RemoveUserFiles "$LOCALAPPDATA\Vornic\Practice"
  Delete "$LOCALAPPDATA\Vornic\Practice\logs\????-??-??.log"
  RMDir "$LOCALAPPDATA\Vornic\Practice\logs"
  RMDir "$LOCALAPPDATA\Vornic\Practice"
  RMDir "$LOCALAPPDATA\Vornic"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  ${If} ${FileExists} "C:\windows\word.txt"
  ${OrIf} ${FileExists} "C:\windows\permi.txt"
    DetailPrint "Left in place: word.txt and permi.txt in C:\windows (delete them yourself if they are Vornic's lists)"
  ${EndIf}
SectionEnd

LangString DESC_UnSecProgram ${LANG_ENGLISH} "The programs, the guide and the Start-menu entries."
LangString DESC_UnSecUserData ${LANG_ENGLISH} "Also delete the settings under HKEY_CURRENT_USER\Software\Vornic (handle, counters, password hash, flood guard) and, in %LOCALAPPDATA%\Vornic, word.txt, permi.txt, the ends of timed entries and the daily moderation logs. Lists in C:\windows stay: delete them yourself if they are Vornic's."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} $(DESC_UnSecProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecUserData} $(DESC_UnSecUserData)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  !if "${ARCH}" == "x64"
    SetRegView 64
  !endif
  ; For scripted removal: "uninstall.exe /S /REMOVEDATA" also removes the data.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEDATA" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSecUserData} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
