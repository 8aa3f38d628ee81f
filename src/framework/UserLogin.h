#pragma once

#include <QString>

namespace fw {

// The user login of the administrative side and what depends on it: the
// first-start rows, the password check (hashes, with older plain values
// replaced once), the context values it fills, and the access record.
class UserLogin {
public:
    // On show: the one-time USER upgrade, "P" in ERISIM, the context cleared.
    // Returns the code to offer in the code field.
    static QString begin();
    // Ok: throws ValidationError with the text to show. A user S without a
    // password is asked for a new one (twice) before going on.
    static void signIn(const QString& code, const QString& password);
    // Cancel: true when the program is to end.
    static bool cancel();
    // A tool that already holds the database (duvoctl) acting as a user: the user's group, level and
    // audit code as after its login, without a password. Throws ValidationError for an unknown user.
    static void actAs(const QString& code);

    // After a database switch: confirms the signed-in user on the new database
    // and takes the group's level; false when the login has to open.
    static bool recheck();

    // Who is signed in where (PostgreSQL only, as the Access-role engine never did).
    static void TrackAccess(const QString& status);
    // The level of a group (or of a user without a group): YETKISI of its row, 0 without one.
    static int levelOf(const QString& group);
};

} // namespace fw
