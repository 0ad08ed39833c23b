#pragma once

#include <QStringList>

// The category axis merges equal texts into one category, so each repeat of a label gets one
// more zero-width space (U+200B) appended than the one before: the keys differ, the labels
// look as typed. {"", "", "a", "a", "b"} gives five keys.
QStringList UniqueCategoryKeys(const QStringList &labels);
