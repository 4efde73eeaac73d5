; The installer of 青禾计算器 for Windows (NSIS 3):
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0.0 -DSTAGE=<folder> -DOUTFILE=<setup.exe> qinghe-calculator.nsi
; STAGE holds the program and its config.ini. The installation is the
; user's own: no administrator rights, a folder under the user's local
; application data, where the program may rewrite config.ini beside itself.
; The uninstaller removes every file the installer put there, config.ini
; with the user's settings, the folder, the Start-menu entry and its own
; registration. A 64-bit installer for a 64-bit program (it also runs
; under a Wine without 32-bit support).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define PRODUCT "青禾计算器"
!define PUBLISHER "青禾软件学社"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QingheCalculator"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${STAGE}\..\qinghe-calculator.ico"
UninstallIcon "${STAGE}\..\qinghe-calculator.ico"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Copyright (c) 2026 青禾计算器开发组, ${PUBLISHER}. MIT License"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"

Section "${PRODUCT}"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\qinghe-calculator.exe"
  File "${STAGE}\LICENSE.txt"
  ; Installing again (an upgrade) keeps the user's settings: config.ini is
  ; written only where there is none.
  SetOverwrite off
  File "${STAGE}\config.ini"
  SetOverwrite on
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\qinghe-calculator.exe" "" "$INSTDIR\qinghe-calculator.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\qinghe-calculator.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\qinghe-calculator.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\config.ini"
  ; What an interrupted save of the settings may have left beside it.
  Delete "$INSTDIR\config.ini.*.tmp"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
