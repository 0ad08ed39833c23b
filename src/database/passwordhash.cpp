/*
 * Wraps libsodium's password hashing. HashPassword produces the self-describing encoded string
 * that VerifyPassword later checks against a typed password. Both functions first make sure the
 * library has been initialized.
 */
#include "passwordhash.h"

#include <sodium.h>

namespace {

bool SodiumReady()
{
    // The static runs the initialization once per process. If it fails, HashPassword returns an
    // empty string and VerifyPassword returns false.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString HashPassword(const QString &password)
{
    if (!SodiumReady())
        return QString();
    const QByteArray plain = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString &storedHash, const QString &password)
{
    if (!SodiumReady())
        return false;
    const QByteArray hash = storedHash.toLatin1();
    // The encoded hash must fit in crypto_pwhash_STRBYTES together with its terminating zero, so
    // empty or longer stored text is rejected before libsodium reads it.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
}
