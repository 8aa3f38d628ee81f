#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace fw {

// Rights of a group (or user) on a form: the USERD row decides; without a row
// the level of the signed-in user does. Group and form reach SQL only as bound
// values, and a database error denies.
class Rights {
public:
    static bool CanList(const QString& group, const QString& form);
    static bool CanUpdate(const QString& group, const QString& form);
    static bool CanSelect(const QString& group, const QString& form);
    // The EKLE right of a simple dialog: the row's EKLE, or level > 0 without a row.
    static bool CanSave(const QString& group, const QString& form);

    // The rights columns of the group's USERD row for the form (LISTE … RAPOR, granted or not); no
    // value when there is no row. A database error is reported and denies: `failed` is set.
    static std::optional<QMap<QString, bool>> row(const QString& group, const QString& form, bool* failed);

    // The refusal shown when a form may not open.
    static QString refusalText(const QString& group, const QString& form);

    // Adds a form caption to Users.Cfg while form-name recording is on.
    static void RecordFormName(const QString& form);
    static void recordFormNameAlways(const QString& form);

private:
    static bool check(const QString& group, const QString& form, const QString& column, int minimumLevel);
};

inline bool CanList(const QString& group, const QString& form) {
    return Rights::CanList(group, form);
}
inline bool CanUpdate(const QString& group, const QString& form) {
    return Rights::CanUpdate(group, form);
}
inline bool CanSelect(const QString& group, const QString& form) {
    return Rights::CanSelect(group, form);
}

} // namespace fw
