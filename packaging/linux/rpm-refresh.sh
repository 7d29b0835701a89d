# After the package's files came or went: the desktop database (with the marvoki: scheme handler)
# and the icon cache of the hicolor theme. A missing tool is not an error.
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q /usr/share/applications || :
fi
if command -v gtk-update-icon-cache >/dev/null 2>&1; then
  gtk-update-icon-cache -q -t /usr/share/icons/hicolor || :
fi
