#pragma once

#include <QString>
#include <QStringList>

namespace fw {

// Maintenance of users, rights groups and their form rights (USER, USERD).
// Each operation is all or nothing; a refusal throws ValidationError.
class UserAdmin {
public:
    static void addUser(const QString& code, const QString& name, const QString& group, int level,
                        const QString& password, bool isGroup = false);
    static void setPassword(const QString& code, const QString& password);
    // On the user and group forms nobody gives a level above their own, directly
    // or through a group; throws ValidationError.
    static void checkGrantable(int level, const QString& group = {});
    // Removes the user (or group) with its USERD rows.
    static void deleteUser(const QString& code);

    // "Tüm Modülleri Ekle": two rows per form of Users.Cfg the group has none for.
    static int addAllModules(const QString& group);
    // "Grupları Ekle" / "Kullanıcıları Ekle": full rights rows on one form for those without one.
    static int addForForm(const QString& form, bool users);
    // "Tüm Yetkileri Ver / Al" on one row.
    static void setAllRights(const QString& group, const QString& form, bool granted);

    static const QStringList& rightColumns();
};

} // namespace fw
