#pragma once

#include <QString>

// Passwords are stored as salted Argon2id hashes (libsodium's string form, at most 127
// characters), never as typed. Every text is a valid password, the empty one too.

// The work a new hash costs. The program hashes at the interactive cost; a test process lowers
// it once at its start, as its hashes guard nothing. A stored hash carries its own cost, so it
// verifies whatever the current one is.
enum class TPasswordHashCost { Interactive, LowestForTests };
void SetPasswordHashCost(TPasswordHashCost cost);

// Empty only when hashing failed (no memory for it).
QString HashPassword(const QString &password);
// False also for a stored text that is not such a hash.
bool VerifyPassword(const QString &storedHash, const QString &password);
// Verifies the password against a hash no user has (made once, at the first call) and
// answers false: a login with an unknown name costs as much time as a wrong password, so the
// time of the answer does not tell which names exist.
bool VerifyPasswordOfUnknownUser(const QString &password);
// How many Argon2id verifications this process has run.
quint64 PasswordVerificationCount();
