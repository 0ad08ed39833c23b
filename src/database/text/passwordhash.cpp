/*
 * Hashes and checks passwords with libsodium's crypto_pwhash string functions. Process-wide
 * atomics hold the cost for new hashes and the verification count. sodium_init runs once, on first
 * use, and if it failed each entry point gives its failure answer. The unknown-user hash takes the
 * cost set at its first use, so SetPasswordHashCost belongs before the first login.
 */
#include "database/text/passwordhash.h"

#include <sodium.h>

#include <atomic>

namespace {

std::atomic<quint64> VerificationCount{0};
std::atomic<TPasswordHashCost> HashCost{TPasswordHashCost::Interactive};

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Made at the cost new hashes get, so verifying it takes as long as verifying theirs.
const QString &UnknownUserHash()
{
    static const QString hash = HashPassword(QStringLiteral("nincs ilyen felhasználó"));
    return hash;
}

} // namespace

void SetPasswordHashCost(TPasswordHashCost cost)
{
    HashCost = cost;
}

QString HashPassword(const QString &password)
{
    if (!SodiumReady())
        return QString();
    const QByteArray plain = password.toUtf8();
    const bool lowest = HashCost == TPasswordHashCost::LowestForTests;
    const unsigned long long opsLimit = lowest ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memLimit = lowest ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.constData(), quint64(plain.size()), opsLimit, memLimit) != 0)
        return QString();
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString &storedHash, const QString &password)
{
    if (!SodiumReady())
        return false;
    const QByteArray hash = storedHash.toLatin1();
    // A stored hash must fit, with its terminator, in crypto_pwhash_STRBYTES bytes. A longer or
    // empty text is refused without hashing and is not counted.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = password.toUtf8();
    ++VerificationCount;
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
}

bool VerifyPasswordOfUnknownUser(const QString &password)
{
    // The result is dropped: the call runs only for the time it takes.
    VerifyPassword(UnknownUserHash(), password);
    return false;
}

quint64 PasswordVerificationCount()
{
    return VerificationCount;
}
