#pragma once

#include <QString>

// The data root: company register, company directories, parameter-set files and the default
// output folders. Empty until the program context is set up; otherwise it ends in '/'.
const QString &ProgDir();
// Stores the directory with '/' separators and a trailing '/'; the empty text clears it.
void SetProgDir(const QString &dir);

// $KELVAR_HOME when set, else $XDG_DATA_HOME/kelvar32/, else ~/.local/share/kelvar32/.
QString DataRootFromEnvironment();
// The directory of the settings files: $XDG_CONFIG_HOME/, else ~/.config/.
QString ConfigDir();

// Paths written for the old platform use '\'; here every one becomes '/'.
QString NormalizePath(const QString &path);
QString WithTrailingSlash(const QString &dir);
