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

// Creates the directory and its missing parents with mode 0700, as XDG asks of the directories
// a program makes for its own data; existing ones keep their mode. True when it is there.
bool MakePrivatePath(const QString &dir);

// Paths written for the old platform use '\'; here every one becomes '/'.
QString NormalizePath(const QString &path);
QString WithTrailingSlash(const QString &dir);
