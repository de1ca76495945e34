#!/usr/bin/env bash
# The release packages: scripts/package.sh builds the zip and both installers.
# Every shipped program imports only system DLLs, is built for its folder's
# machine and carries its icon, version and a manifest (asInvoker, the
# supported systems, DPI awareness for the windowed ones), and no description
# that Windows would take for an installer's; each installer carries its
# machine, icon, version, description and manifest. The guide is one HTML
# page with no Markdown left in it. The x86 installer holds the
# x86 build (read with 7-Zip). Under Wine, the installer of the pairing's
# Vornic (x64, or x86 in the 32-bit pairing, under the 64-bit Wine that runs
# 32-bit programs too, as a 64-bit Windows does): a silent install with its
# uninstall entry, an upgrade and an uninstall that close the programs
# running from the install folder (Vornic as its Exit does, storing a change
# it held only in memory), an uninstaller that leaves none of the Start-menu
# entries setup made, and that removes only what the user's own account
# holds, and that only when asked.
source "$(dirname "$0")/lib.sh"
top=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(vornic VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
package=$RESULTS/package
command -v 7zz >/dev/null || fail "7zz is missing (scripts/install-deps.sh installs 7zip)"
WIN64_BUILD=${WIN64_BUILD:-$top/build/win64} WIN32_BUILD=${WIN32_BUILD:-$top/build/win32} PACKAGE_DIR=$package \
  "$top/scripts/package.sh" >"$RESULTS/package.log" 2>&1 ||
  fail "scripts/package.sh failed: $(tail -n 20 "$RESULTS/package.log")"

zip=$package/vornic-$version.zip
[[ -s $zip ]] || fail "no $zip"
unzip -Z1 "$zip" | grep -v '/$' | sort >"$RESULTS/zip-listing.txt"
diff -u - "$RESULTS/zip-listing.txt" <<LISTING || fail "the zip holds other files"
vornic-$version/GUIDE.html
vornic-$version/x64/roomsim.exe
vornic-$version/x64/vornic-password.exe
vornic-$version/x64/vornic.exe
vornic-$version/x86/roomsim.exe
vornic-$version/x86/vornic-password.exe
vornic-$version/x86/vornic.exe
LISTING

facts() { python3 "$top/packaging/pe_facts.py" "$1" || fail "cannot read $1"; }
# has_fact FACTS LINE: the facts file holds that exact line.
has_fact() { grep -qxF -- "$2" "$1"; }
# check_manifest FACTS NAME windowed|console: asInvoker without UI access,
# Windows 7 to 11 named, and DPI awareness declared by every windowed one.
check_manifest() {
  local facts=$1 name=$2 kind=$3 os
  has_fact "$facts" "manifest level asInvoker" || fail "$name: no asInvoker manifest"
  has_fact "$facts" "manifest uiAccess false" || fail "$name: the manifest asks for UI access"
  os=$(awk '$1 == "manifest" && $2 == "os"' "$facts")
  for system in win7 win8 win8.1 win10; do
    [[ " $os " == *" $system "* ]] || fail "$name: the manifest does not name $system ($os)"
  done
  if [[ $kind == windowed ]]; then
    has_fact "$facts" "manifest dpiAware true" || fail "$name: the manifest declares no DPI awareness"
  fi
}
# The DLLs every Windows 7 to 11 system has; the static C++ runtime means no
# libstdc++, libgcc or winpthread DLL may appear.
system_dll='^(kernel32|user32|gdi32|advapi32|bcrypt|msvcrt|comctl32|shell32|ole32|comdlg32)\.dll$'
# Words in a 32-bit program's description that make Windows without a
# manifest ask to elevate it as an installer.
installer_words='setup|install|update|patch'
unzip -q -o "$zip" -d "$RESULTS/unzipped"
for arch in x64 x86; do
  for program in vornic vornic-password roomsim; do
    exe=$RESULTS/unzipped/vornic-$version/$arch/$program.exe
    program_facts=$RESULTS/$arch-$program.facts
    facts "$exe" >"$program_facts"
    has_fact "$program_facts" "machine $arch" || fail "$arch/$program.exe is not an $arch program"
    while read -r dll; do
      [[ ${dll,,} =~ $system_dll ]] || fail "$arch/$program.exe imports $dll"
    done < <(awk '$1 == "import" { print $2 }' "$program_facts")
    # RT_ICON 3, RT_GROUP_ICON 14, RT_VERSION 16, RT_MANIFEST 24.
    for type in 3 14 16 24; do
      grep -qE "^resource( [0-9]+)* $type( |$)" "$program_facts" ||
        fail "$arch/$program.exe lacks resource type $type"
    done
    has_fact "$program_facts" "version $version.0.0" || fail "$arch/$program.exe has no version"
    has_fact "$program_facts" "icon 32x32 8" || fail "$arch/$program.exe has no 32x32 256-colour icon"
    description=$(sed -n 's/^description //p' "$program_facts")
    [[ -n $description ]] || fail "$arch/$program.exe has no description"
    if grep -qiE "$installer_words" <<<"$description"; then
      fail "$arch/$program.exe's description looks like an installer's: $description"
    fi
    kind=windowed
    [[ $program == vornic-password ]] && kind=console
    check_manifest "$program_facts" "$arch/$program.exe" "$kind"
  done
done
for arch in x64 x86; do
  setup_facts=$RESULTS/setup-$arch.facts
  facts "$package/vornic-$version-setup-$arch.exe" >"$setup_facts"
  has_fact "$setup_facts" "machine $arch" || fail "setup-$arch.exe is not an $arch program"
  has_fact "$setup_facts" "version $version.0.0" || fail "setup-$arch.exe carries no version"
  grep -qE "^resource( [0-9]+)* 14( |$)" "$setup_facts" || fail "setup-$arch.exe has no icon"
  has_fact "$setup_facts" "icon 32x32 8" || fail "setup-$arch.exe has no 32x32 256-colour icon"
  [[ $(sed -n 's/^description //p' "$setup_facts") == "Vornic $version setup ($arch)" ]] ||
    fail "setup-$arch.exe's description: $(sed -n 's/^description //p' "$setup_facts")"
  check_manifest "$setup_facts" "setup-$arch.exe" windowed
done

# The x86 installer's contents, unpacked by 7-Zip: the x86 build, the guide
# and an uninstaller with its manifest, nothing else but setup's own plug-ins.
x86_files=$RESULTS/setup-x86
7zz x -y -o"$x86_files" "$package/vornic-$version-setup-x86.exe" >"$RESULTS/7zz.log" ||
  fail "7-Zip cannot read setup-x86.exe: $(tail -n 5 "$RESULTS/7zz.log")"
(cd "$x86_files" && find . -type f ! -path './$PLUGINSDIR/*' | sort) >"$RESULTS/setup-x86-listing.txt"
diff -u - "$RESULTS/setup-x86-listing.txt" <<LISTING || fail "setup-x86.exe holds other files"
./GUIDE.html
./roomsim.exe
./uninstall.exe
./vornic-password.exe
./vornic.exe
LISTING
for file in vornic.exe vornic-password.exe roomsim.exe; do
  cmp -s "$x86_files/$file" "$RESULTS/unzipped/vornic-$version/x86/$file" ||
    fail "setup-x86.exe's $file is not the x86 build"
done
cmp -s "$x86_files/GUIDE.html" "$RESULTS/unzipped/vornic-$version/GUIDE.html" || fail "setup-x86.exe's guide differs"
# The guide reads as a page on Windows: no Markdown left, nothing that points
# into the project's sources.
guide=$RESULTS/unzipped/vornic-$version/GUIDE.html
grep -q '<table>' "$guide" || fail "the guide's tables were not made tables"
# (A picture's line holds its bytes, which may spell anything.)
# A source file is named by a path into the project or by its bare name.
if grep -v '<img ' "$guide" |
  grep -nE '^\||\|---|\]\(|\*\*|(src|scripts|tests|docs|tools)/|\b[A-Za-z0-9_-]+\.(cpp|h|hpp|sh|py|cmake|md|nsi|rc|script)\b'; then
  fail "the guide holds Markdown or names source files (lines above)"
fi
facts "$x86_files/uninstall.exe" >"$RESULTS/uninstall-x86.facts"
has_fact "$RESULTS/uninstall-x86.facts" "machine x86" || fail "setup-x86.exe's uninstaller is not x86"
check_manifest "$RESULTS/uninstall-x86.facts" "x86 uninstall.exe" windowed

# The pairing's installer under Wine: each build has a folder, a Start-menu
# folder and an uninstall entry of its own.
arch=$VORNIC_ARCH
folder=Vornic bits=64-bit
[[ $arch == x86 ]] && folder="Vornic (32-bit)" bits=32-bit
echo "installing the $arch package"
reset_vornic_state
user_dir=${USER_LISTS_DIR%/AppData/Local/Vornic}
install_dir=$user_dir/AppData/Local/Programs/$folder
# The same folder as Windows names it, for starting programs from it.
win_install_dir="C:\\users\\$(basename "$user_dir")\\AppData\\Local\\Programs\\$folder"
start_menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$folder"
uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$folder"
uninstall_value() { reg_value "$uninstall_key" "$1"; }  # NAME
# Every entry setup makes in its Start-menu folder.
menu_entries=("Vornic.lnk" "Practise in the room simulator.lnk" "Set the reserved-handle password.lnk"
  "Vornic guide.lnk" "Uninstall Vornic.lnk")
run_setup() {
  "$WINE" "$(windows_path "$package/vornic-$version-setup-$arch.exe")" /S || fail "the installer failed"
  for file in vornic.exe vornic-password.exe roomsim.exe GUIDE.html uninstall.exe; do
    [[ -s $install_dir/$file ]] || fail "the installer left no $file in $install_dir"
  done
  cmp -s "$install_dir/vornic.exe" "$RESULTS/unzipped/vornic-$version/$arch/vornic.exe" ||
    fail "the installed vornic.exe is not the $arch build"
  local entry
  for entry in "${menu_entries[@]}"; do
    [[ -e $start_menu/$entry ]] || fail "no Start-menu entry $entry in $start_menu"
  done
  [[ $(ls -A "$start_menu" | sort) == $(printf '%s\n' "${menu_entries[@]}" | sort) ]] ||
    fail "the Start-menu folder holds other entries: $(ls -A "$start_menu")"
}
install() {
  rm -rf "$install_dir"
  run_setup
}
# _?= runs the uninstaller in place, so that Wine waits for it (and so it
# cannot remove itself). Started as the uninstall entry names it. _?= must
# stand last and unquoted, even with blanks in the folder ("Vornic
# (32-bit)"): an uninstaller that does not see it copies itself away, starts
# the copy and ends at once. Wine quotes an argument that has blanks, so the
# line goes through a batch file, as written.
uninstall() {
  printf '@"%s\\uninstall.exe" /S %s_?=%s\r\n@exit /b %%errorlevel%%\r\n' \
    "$win_install_dir" "${1:+$1 }" "$win_install_dir" >"$RESULTS/uninstall.bat"
  "$WINE" cmd /c "$(windows_path "$RESULTS/uninstall.bat")" || fail "the uninstaller failed"
  [[ ! -e $install_dir/vornic.exe ]] || fail "the uninstaller left the program"
  # No entry setup made stays, nor the folder that held them.
  [[ ! -e $start_menu ]] || fail "the uninstaller left the Start-menu folder: $(ls -A "$start_menu")"
  [[ -z $(uninstall_value DisplayName) ]] || fail "the uninstaller left its uninstall entry"
}

# The uninstall entry: its own name, the folder, and the size in KiB.
install
[[ $(uninstall_value DisplayName) == "Vornic $version ($bits)" ]] ||
  fail "uninstall entry DisplayName: '$(uninstall_value DisplayName)'"
[[ $(uninstall_value InstallLocation) == "$win_install_dir" ]] ||
  fail "uninstall entry InstallLocation: '$(uninstall_value InstallLocation)'"
estimated=$(uninstall_value EstimatedSize)
[[ $estimated == 0x* ]] || fail "no EstimatedSize in the uninstall entry"
installed_kib=$(find "$install_dir" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
# GetSize rounds down per folder total: at most one KiB apart.
(( estimated >= installed_kib - 1 && estimated <= installed_kib + 1 )) ||
  fail "EstimatedSize is $((estimated)) KiB, the files hold $installed_kib KiB"
facts "$install_dir/uninstall.exe" >"$RESULTS/uninstall-$arch.facts"
check_manifest "$RESULTS/uninstall-$arch.facts" "$arch uninstall.exe" windowed
# The password tool's Start-menu entry keeps its window open until Enter.
strings -el "$start_menu/Set the reserved-handle password.lnk" | grep -qx -- '--pause' ||
  fail "the password tool's Start-menu entry does not pass --pause"
# Practice: the simulator with a practice Vornic beside it, never a bare
# simulator beside the owner's settings.
[[ -e "$start_menu/Practise in the room simulator.lnk" && ! -e "$start_menu/Room simulator.lnk" ]] ||
  fail "the Start menu has no 'Practise in the room simulator' entry, or still the old one: $(ls "$start_menu")"
strings -el "$start_menu/Practise in the room simulator.lnk" | grep -qx -- '--practice' ||
  fail "the practice entry does not pass --practice to the simulator"

# --pause: the result shows, and the tool waits for Enter before it ends.
rm -f "$RESULTS/pause.in" && mkfifo "$RESULTS/pause.in"
"$WINE" "$win_install_dir\\vornic-password.exe" --status --pause <"$RESULTS/pause.in" \
  >"$RESULTS/pause.out" 2>&1 &
pause_pid=$!
exec 4>"$RESULTS/pause.in"
wait_for "the password tool's 'Press Enter'" 30 grep -q 'Press Enter to close this window' "$RESULTS/pause.out"
grep -q 'No reserved-handle password is set.' "$RESULTS/pause.out" ||
  fail "the result did not show before the pause: $(cat "$RESULTS/pause.out")"
kill -0 "$pause_pid" 2>/dev/null || fail "the password tool ended before Enter was pressed"
printf '\n' >&4
exec 4>&-
pause_status=0
wait "$pause_pid" || pause_status=$?
((pause_status == 1)) || fail "--status --pause ended with $pause_status, expected 1 (none set)"
"$WINE" "$win_install_dir\\vornic-password.exe" --clear >"$RESULTS/clear.out" 2>&1 ||
  fail "--clear with nothing set failed: $(cat "$RESULTS/clear.out")"

# Programs running from the install folder: an upgrade and an uninstall close
# them instead of failing half way.
start_installed() {  # the simulator and Vornic, from the install folder
  SIM_EXE="$win_install_dir\\roomsim.exe" start_roomsim "$RESULTS/installed-sim.out" "$RESULTS/ready"
  "$WINE" "$win_install_dir\\vornic.exe" >"$RESULTS/installed-vornic.out" 2>&1 &
  VORNIC_PID=$!
  wait_for "the installed Vornic's bar" 30 is_visible Vornic
}
ended() {
  wait_for "the simulator to be closed by setup" 30 process_gone "$SIM_PID"
  wait_for "Vornic to be closed by setup" 30 process_gone "$VORNIC_PID"
  SIM_PID= VORNIC_PID=
}
# An upgrade while Vornic holds a change only in memory: word.txt cannot be
# read at start (UTF-16 without its mark: NUL bytes), so "!wxadd held" is
# kept in memory and the file left alone; then the owner mends the file.
# Setup asks Vornic to end as Exit does, and Exit stores the change (after
# its closing notices, which the simulator, closed after Vornic, still
# shows) instead of its being killed with it.
printf 'n\0o\0o\0b\0' >"$WINDOWS_DIR/word.txt"
SIM_EXE="$win_install_dir\\roomsim.exe" start_sim_from_pipe
"$WINE" "$win_install_dir\\vornic.exe" >"$RESULTS/installed-vornic.out" 2>&1 &
VORNIC_PID=$!
wait_for_sim_output "Loads : [" 40
owner_line '!wxadd held' "Word [ held ] added to word-x list"
file_holds "$WINDOWS_DIR/word.txt" 'n\0o\0o\0b\0' || fail "the unreadable word.txt was replaced"
printf 'noob\r\n' >"$WINDOWS_DIR/word.txt"
run_setup
ended
exec 3>&-
sim_printed "»»» Unloaded" || fail "setup ended Vornic without its Exit: $(tail -n 5 "$RESULTS/sim.out")"
expect_file "$WINDOWS_DIR/word.txt" 'held\r\nnoob\r\n'
[[ ! -e $USER_LISTS_DIR/word.txt ]] || fail "the held change went to the user's folder"
start_installed
uninstall
ended
[[ $(ls -A "$install_dir") == uninstall.exe ]] || fail "the uninstaller left $(ls -A "$install_dir")"

# The user's data, in every place: settings, lists in C:\windows and in the
# user's own folder, a temporary left by a killed save, a day's log.
user_data() {
  set_setting handle "new user"
  printf 'noob\r\n' >"$WINDOWS_DIR/word.txt"
  printf 'Bobby\r\n' >"$WINDOWS_DIR/permi.txt"
  mkdir -p "$USER_LISTS_DIR/logs"
  printf 'noob\r\n' >"$USER_LISTS_DIR/word.txt"
  printf 'Bobby\r\n' >"$USER_LISTS_DIR/permi.txt"
  printf 'Bob' >"$USER_LISTS_DIR/permi.txt.saving"
  printf 'Bobby\t2024-05-08 20:16\r\n' >"$USER_LISTS_DIR/permi-ends.txt"
  printf 'Spam\t2024-05-01 20:26\r\n' >"$USER_LISTS_DIR/flood-lifts.txt"
  printf 'assist*\r\n' >"$USER_LISTS_DIR/word-allow.txt"
  printf 'Al\r\n' >"$USER_LISTS_DIR/trusted.txt"
  printf 'Bob\t2024-05-01 20:26\r\n' >"$USER_LISTS_DIR/repeat-lifts.txt"
  # The practice profile's own things.
  mkdir -p "$USER_LISTS_DIR/Practice/logs"
  printf 'noob\r\n' >"$USER_LISTS_DIR/Practice/word.txt"
  printf 'Bob\t2024-05-01 20:26\r\n' >"$USER_LISTS_DIR/Practice/flood-lifts.txt"
  printf '2024-05-01 20:15:07\tLobby\tstart\t\t1.0\r\n' >"$USER_LISTS_DIR/Practice/logs/2024-05-01.log"
  "$WINE" reg add 'HKCU\Software\Vornic\Practice\Guard' /v flood /d on /f >/dev/null
  "$WINE" reg add 'HKCU\Software\Vornic\Guard' /v flood /d on /f >/dev/null
  printf '2024-05-01 20:15:07\tLobby\tstart\t\t1.0\r\n' >"$USER_LISTS_DIR/logs/2024-05-01.log"
}
windows_lists_kept() {
  file_holds "$WINDOWS_DIR/word.txt" 'noob\r\n' && file_holds "$WINDOWS_DIR/permi.txt" 'Bobby\r\n'
}

install
user_data
uninstall
windows_lists_kept || fail "a plain uninstall touched the lists in C:\\windows"
[[ -e $USER_LISTS_DIR/word.txt && -e $USER_LISTS_DIR/permi.txt ]] || fail "a plain uninstall removed the lists"
[[ -e $USER_LISTS_DIR/logs/2024-05-01.log ]] || fail "a plain uninstall removed the moderation log"
expect_setting handle "new user"

# Asked to, it removes the settings and everything in the user's folder, and
# leaves C:\windows alone: a word.txt there may be another program's.
install
uninstall /REMOVEDATA
[[ ! -e $USER_LISTS_DIR ]] || fail "/REMOVEDATA left $USER_LISTS_DIR: $(find "$USER_LISTS_DIR")"
[[ -z $(get_setting handle) ]] || fail "/REMOVEDATA left the settings"
[[ -z $(reg_value 'HKCU\Software\Vornic\Guard' flood) ]] || fail "/REMOVEDATA left the flood guard's settings"
[[ -z $(reg_value 'HKCU\Software\Vornic\Practice\Guard' flood) ]] || fail "/REMOVEDATA left the practice settings"
windows_lists_kept || fail "/REMOVEDATA deleted or changed files in C:\\windows"

# Only the daily logs go: a file of the user's own in the logs folder stays.
install
mkdir -p "$USER_LISTS_DIR/logs"
printf 'x\r\n' >"$USER_LISTS_DIR/logs/2024-05-02.log"
printf 'mine\r\n' >"$USER_LISTS_DIR/logs/2024-05-02 Bobby.log"
uninstall /REMOVEDATA
[[ ! -e $USER_LISTS_DIR/logs/2024-05-02.log ]] || fail "/REMOVEDATA left a daily log"
file_holds "$USER_LISTS_DIR/logs/2024-05-02 Bobby.log" 'mine\r\n' ||
  fail "/REMOVEDATA removed or changed a file of the user's own in the logs folder"
rm -rf "$USER_LISTS_DIR"
reset_vornic_state
echo "package: passed"
