#!/usr/bin/env bash
# The release packages: scripts/package.sh builds the zip and both installers;
# every shipped program imports only system DLLs and is built for its folder's
# machine; vornic.exe carries its icon, version and manifest; the 64-bit
# installer installs silently under Wine, and its uninstaller keeps the
# user's lists and settings unless asked to remove them.
source "$(dirname "$0")/lib.sh"
top=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(vornic VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
package=$RESULTS/package
WIN64_BUILD=$BUILD WIN32_BUILD=${WIN32_BUILD:-$top/build/win32} PACKAGE_DIR=$package \
  "$top/scripts/package.sh" >"$RESULTS/package.log" 2>&1 ||
  fail "scripts/package.sh failed: $(tail -n 20 "$RESULTS/package.log")"

zip=$package/vornic-$version.zip
[[ -s $zip ]] || fail "no $zip"
unzip -Z1 "$zip" | grep -v '/$' | sort >"$RESULTS/zip-listing.txt"
diff -u - "$RESULTS/zip-listing.txt" <<LISTING || fail "the zip holds other files"
vornic-$version/GUIDE.txt
vornic-$version/x64/roomsim.exe
vornic-$version/x64/vornic-password.exe
vornic-$version/x64/vornic.exe
vornic-$version/x86/roomsim.exe
vornic-$version/x86/vornic-password.exe
vornic-$version/x86/vornic.exe
LISTING

facts() { python3 "$top/packaging/pe_facts.py" "$1" || fail "cannot read $1"; }
# The DLLs every Windows 7 to 11 system has; the static C++ runtime means no
# libstdc++, libgcc or winpthread DLL may appear.
system_dll='^(kernel32|user32|gdi32|advapi32|bcrypt|msvcrt|comctl32|shell32|ole32|comdlg32)\.dll$'
unzip -q -o "$zip" -d "$RESULTS/unzipped"
for arch in x64 x86; do
  for program in vornic vornic-password roomsim; do
    exe=$RESULTS/unzipped/vornic-$version/$arch/$program.exe
    facts "$exe" >"$RESULTS/$arch-$program.facts"
    grep -qx "machine $arch" "$RESULTS/$arch-$program.facts" || fail "$arch/$program.exe is not an $arch program"
    while read -r dll; do
      [[ ${dll,,} =~ $system_dll ]] || fail "$arch/$program.exe imports $dll"
    done < <(awk '$1 == "import" { print $2 }' "$RESULTS/$arch-$program.facts")
    for type in 3 14 16; do
      grep -qE "^resource( [0-9]+)* $type( |$)" "$RESULTS/$arch-$program.facts" ||
        fail "$arch/$program.exe lacks resource type $type"
    done
    grep -qx "version $version.0.0" "$RESULTS/$arch-$program.facts" || fail "$arch/$program.exe has no version"
  done
  vornic_facts=$RESULTS/$arch-vornic.facts
  # RT_ICON 3, RT_GROUP_ICON 14, RT_VERSION 16, RT_MANIFEST 24.
  for type in 3 14 16 24; do
    grep -qE "^resource( [0-9]+)* $type( |$)" "$vornic_facts" || fail "$arch/vornic.exe lacks resource type $type"
  done
  grep -qx "version $version.0.0" "$vornic_facts" || fail "$arch/vornic.exe version: $(grep version "$vornic_facts")"
  grep -qx "icon 32x32 8" "$vornic_facts" || fail "$arch/vornic.exe has no 32x32 256-colour icon"
done
for arch in x64 x86; do
  facts "$package/vornic-$version-setup-$arch.exe" >"$RESULTS/setup-$arch.facts"
  grep -qx "machine $arch" "$RESULTS/setup-$arch.facts" || fail "setup-$arch.exe is not an $arch program"
  grep -qx "version $version.0.0" "$RESULTS/setup-$arch.facts" || fail "setup-$arch.exe carries no version"
done

# The 64-bit installer under Wine (32-bit Windows programs cannot run here).
reset_vornic_state
user_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public ! -name Default | head -n 1)
install_dir=$user_dir/AppData/Local/Programs/Vornic
start_menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vornic"
install() {
  rm -rf "$install_dir"
  "$WINE" "$(windows_path "$package/vornic-$version-setup-x64.exe")" /S || fail "the installer failed"
  for file in vornic.exe vornic-password.exe roomsim.exe GUIDE.txt uninstall.exe; do
    [[ -s $install_dir/$file ]] || fail "the installer left no $file in $install_dir"
  done
  cmp -s "$install_dir/vornic.exe" "$RESULTS/unzipped/vornic-$version/x64/vornic.exe" ||
    fail "the installed vornic.exe is not the x64 build"
  [[ -e $start_menu/Vornic.lnk ]] || fail "no Start-menu entry in $start_menu"
}
# _?= runs the uninstaller in place, so that Wine waits for it.
uninstall() {
  "$WINE" "$(windows_path "$install_dir/uninstall.exe")" /S "$@" "_?=$(windows_path "$install_dir")" ||
    fail "the uninstaller failed"
  [[ ! -e $install_dir/vornic.exe && ! -e $start_menu/Vornic.lnk ]] || fail "the uninstaller left the program"
}
# Lists in both places: one user's lists may have moved to their own folder.
# A day's moderation log beside them.
user_data() {
  set_setting handle "new user"
  printf 'noob\r\n' >"$WINDOWS_DIR/word.txt"
  printf 'Bobby\r\n' >"$WINDOWS_DIR/permi.txt"
  mkdir -p "$USER_LISTS_DIR/logs"
  printf 'noob\r\n' >"$USER_LISTS_DIR/word.txt"
  printf 'Bobby\r\n' >"$USER_LISTS_DIR/permi.txt"
  printf '2024-05-01 20:15:07\tLobby\tstart\t\t1.0\r\n' >"$USER_LISTS_DIR/logs/2024-05-01.log"
}
lists_kept() {
  [[ -e $WINDOWS_DIR/word.txt && -e $WINDOWS_DIR/permi.txt &&
     -e $USER_LISTS_DIR/word.txt && -e $USER_LISTS_DIR/permi.txt ]]
}
lists_gone() {
  [[ ! -e $WINDOWS_DIR/word.txt && ! -e $WINDOWS_DIR/permi.txt &&
     ! -e $USER_LISTS_DIR/word.txt && ! -e $USER_LISTS_DIR/permi.txt ]]
}

install
user_data
uninstall
lists_kept || fail "a plain uninstall removed the lists"
[[ -e $USER_LISTS_DIR/logs/2024-05-01.log ]] || fail "a plain uninstall removed the moderation log"
expect_setting handle "new user"

install
uninstall /REMOVEDATA
lists_gone || fail "/REMOVEDATA left the lists"
[[ ! -e $USER_LISTS_DIR/logs ]] || fail "/REMOVEDATA left $USER_LISTS_DIR/logs: $(ls -A "$USER_LISTS_DIR/logs")"
[[ ! -e $USER_LISTS_DIR ]] || fail "/REMOVEDATA left the emptied $USER_LISTS_DIR"
[[ -z $(get_setting handle) ]] || fail "/REMOVEDATA left the settings"

# Only the daily logs go: a file of the user's own in the logs folder stays.
install
mkdir -p "$USER_LISTS_DIR/logs"
printf 'x\r\n' >"$USER_LISTS_DIR/logs/2024-05-02.log"
printf 'mine\r\n' >"$USER_LISTS_DIR/logs/2024-05-02 Bobby.log"
uninstall /REMOVEDATA
[[ ! -e $USER_LISTS_DIR/logs/2024-05-02.log ]] || fail "/REMOVEDATA left a daily log"
printf 'mine\r\n' | cmp -s - "$USER_LISTS_DIR/logs/2024-05-02 Bobby.log" ||
  fail "/REMOVEDATA removed or changed a file of the user's own in the logs folder"
rm -rf "$USER_LISTS_DIR"
echo "package: passed"
