/*
 * Checks typed passwords against CONFIG values and shows a refusal when they do not match. The two
 * dialogs end in matches(), which leaves the comparison to PasswordHash and writes a plain stored
 * value back as a hash through set(). An empty stored value means that no password is set, and the
 * code relies on this throughout.
 */
#include "NamedPasswords.h"

#include "Messages.h"
#include "Parameters.h"
#include "PasswordHash.h"
#include "UserInterface.h"

namespace fw {

namespace {
const char* kRefused = "Bu İşlemi Yapmak İçin Yetkiniz Yok !";
} // namespace

QString NamedPasswords::stored(const QString& name) {
    return ReadParam("Sistem", name, "");
}

bool NamedPasswords::set(const QString& section, const QString& name, const QString& password) {
    // An empty password is stored as empty text and not as the hash of nothing, because
    // stored().isEmpty() is how AskPassword() sees that none is set.
    return WriteParam(section, name, password.isEmpty() ? QString() : PasswordHash::hash(password));
}

bool NamedPasswords::matches(const QString& section, const QString& name, const QString& typed) {
    const QString value = ReadParam(section, name, "");
    if (value.isEmpty())
        return typed.isEmpty();
    bool rehash = false;
    if (!PasswordHash::verify(typed, value, &rehash))
        return false;
    // The result of the write is not looked at: the typed password was right, so the user passes
    // even if the row could not be replaced.
    if (rehash)
        set(section, name, typed); // an older installation kept it as typed
    return true;
}

bool NamedPasswords::isPasswordRow(const QString& section, const QString& key) {
    if (section.trimmed().compare("DUVO", Qt::CaseInsensitive) == 0)
        return true; // the X report's passwords
    if (section.trimmed().compare("Sistem", Qt::CaseInsensitive) != 0)
        return false;
    // "Sistem Şifresi" becomes "SISTEM ŞIFRESI" and then "SISTEM SIFRESI", so one plain spelling
    // finds the Turkish names too.
    QString k = key.toUpper();
    k.replace(QChar(0x015E), 'S').replace(QChar(0x0130), 'I'); // Ş, İ
    return k.contains("SIFRE") || k.contains("PASSWORD");
}

bool NamedPasswords::set(const QString& name, const QString& password) {
    return set("Sistem", name, password);
}

bool NamedPasswords::matches(const QString& name, const QString& typed) {
    return matches("Sistem", name, typed);
}

bool NamedPasswords::AskPassword(const QString& name) {
    // This comes before the dialog, so an action without a password goes ahead unasked.
    if (stored(name).isEmpty())
        return true;
    QString typed;
    const bool confirmed =
        CurrentUserInterface().inputQuery(name + " Giriniz", name + " Giriniz", typed, true);
    if (confirmed && matches(name, typed))
        return true;
    ShowInfo(kRefused);
    return false;
}

bool NamedPasswords::AskSystemPassword() {
    QString typed;
    const bool confirmed = CurrentUserInterface().inputQuery("Please Enter System Password",
                                                             "Sistem Şifrenizi Giriniz.", typed, true);
    if (confirmed && matches("Sistem Şifresi", typed))
        return true;
    ShowInfo(kRefused);
    return false;
}

} // namespace fw
