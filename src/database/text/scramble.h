#pragma once

#include <QString>

// A fixed, reversible mapping of a text, keyed with a second text: three symbols per character.
// It hides nothing; it only gives the rights rows their keys.
QString ScrambleText(const QString &text, const QString &key);
// Only whole groups of three symbols count; a symbol outside the table gives a meaningless
// character, silently.
QString UnscrambleText(const QString &scrambled, const QString &key);
// The digit a symbol stands for; 99 for a character that is no symbol.
int SymbolToDigit(QChar symbol);
