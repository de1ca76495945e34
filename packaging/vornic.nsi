; Vornic installer, one per architecture. scripts/package.sh runs:
;   makensis -DARCH=x64|x86 -DVERSION=1.0 -DSTAGE=<folder with the programs>
;            -DOUTFILE=<installer> -DICON=<vornic.ico> -DGUIDE=<GUIDE.txt> vornic.nsi
; A per-user install: the program's settings live in the user's registry hive,
; so the installer and uninstaller run as that user, without elevation, and the
; uninstaller's "Remove my settings, lists and logs" reaches the right hive.
; Silent uninstall keeps the user's data unless /REMOVEDATA is given.

Unicode true
!if "${ARCH}" == "x64"
  Target amd64-unicode
!else
  Target x86-unicode
!endif

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Vornic"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vornic"
!define SETTINGS_KEY "Software\Vornic"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vornic"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel user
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
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\GUIDE.txt"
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

Function .onInit
  !if "${ARCH}" == "x64"
    SetRegView 64
  !endif
FunctionEnd

Section "Vornic" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\vornic.exe"
  File "${STAGE}\vornic-password.exe"
  File "${STAGE}\roomsim.exe"
  File "${GUIDE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext current
  CreateDirectory "$SMPROGRAMS\Vornic"
  CreateShortcut "$SMPROGRAMS\Vornic\Vornic.lnk" "$INSTDIR\vornic.exe"
  CreateShortcut "$SMPROGRAMS\Vornic\Room simulator.lnk" "$INSTDIR\roomsim.exe"
  CreateShortcut "$SMPROGRAMS\Vornic\Set the reserved-handle password.lnk" "$INSTDIR\vornic-password.exe"
  CreateShortcut "$SMPROGRAMS\Vornic\Vornic guide.lnk" "$INSTDIR\GUIDE.txt"
  CreateShortcut "$SMPROGRAMS\Vornic\Uninstall Vornic.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION} (${ARCH})"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vornic.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "un.Vornic" UnSecProgram
  SectionIn RO
  SetShellVarContext current
  Delete "$SMPROGRAMS\Vornic\Vornic.lnk"
  Delete "$SMPROGRAMS\Vornic\Room simulator.lnk"
  Delete "$SMPROGRAMS\Vornic\Set the reserved-handle password.lnk"
  Delete "$SMPROGRAMS\Vornic\Vornic guide.lnk"
  Delete "$SMPROGRAMS\Vornic\Uninstall Vornic.lnk"
  RMDir "$SMPROGRAMS\Vornic"
  Delete "$INSTDIR\vornic.exe"
  Delete "$INSTDIR\vornic-password.exe"
  Delete "$INSTDIR\roomsim.exe"
  Delete "$INSTDIR\GUIDE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Unticked by default: the lists, settings and logs belong to the user. The
; lists live in the program's own fixed C:\windows paths, whatever drive
; Windows is on, or in the user's own folder where C:\windows could not be
; written. Only the daily moderation logs go from the logs folder; any other
; file the user put there stays, and so does the folder then.
Section /o "un.Remove my settings, lists and logs" UnSecUserData
  Delete "C:\windows\word.txt"
  Delete "C:\windows\permi.txt"
  SetShellVarContext current
  Delete "$LOCALAPPDATA\Vornic\word.txt"
  Delete "$LOCALAPPDATA\Vornic\permi.txt"
  Delete "$LOCALAPPDATA\Vornic\logs\????-??-??.log"
  RMDir "$LOCALAPPDATA\Vornic\logs"
  RMDir "$LOCALAPPDATA\Vornic"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd

LangString DESC_UnSecProgram ${LANG_ENGLISH} "The programs, the guide and the Start-menu entries."
LangString DESC_UnSecUserData ${LANG_ENGLISH} "Also delete word.txt and permi.txt (in C:\windows or %LOCALAPPDATA%\Vornic), the daily moderation logs in %LOCALAPPDATA%\Vornic\logs and the settings under HKEY_CURRENT_USER\Software\Vornic (handle, counters, password hash)."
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
