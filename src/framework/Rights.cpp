/*
 * Decides whether a group may act on a form by reading its USERD row, and falls back to the level
 * of the signed-in user when there is none. The list, update and select checks share check(),
 * which records the form name before it asks row(); CanSave asks row() directly. The last part
 * keeps the list of form names in Users.Cfg.
 */
#include "Rights.h"

#include "AppContext.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "TFSDM.h"

#include <QFile>
#include <QSaveFile>

namespace fw {

// An empty result has two meanings, so callers test `failed` first: set, the rights are unknown;
// clear, the group has no row for this form.
std::optional<QMap<QString, bool>> Rights::row(const QString& group, const QString& form, bool* failed) {
    *failed = false;
    if (!FSDM) {
        *failed = true;
        return std::nullopt;
    }
    // One list gives both the SELECT order and the map keys, so value(i) belongs to columns[i].
    // The names go into the SQL as text and must stay constants.
    static const QStringList columns{"LISTE", "EKLE", "YENILE", "SIL", "SEC", "COGALT", "YAZDIR", "DETAY", "RAPOR"};
    try {
        auto q = FSDM->DB.exec("SELECT " + columns.join(",") + " FROM USERD WHERE KODU=? AND FORM=?", {group, form});
        if (!q.next())
            return std::nullopt;
        QMap<QString, bool> rights;
        for (int i = 0; i < columns.size(); ++i) {
            const int v = q.value(i).toInt();
            rights.insert(columns[i], v == 1 || v == -1); // stored as 1 or -1 by the two kinds of database
        }
        return rights;
    } catch (const DatabaseError& e) {
        ReportError(e.message);
        *failed = true;
        return std::nullopt;
    }
}

// The level must exceed the minimum: with 2, a user of level 3 passes and one of level 2 does not.
bool Rights::check(const QString& group, const QString& form, const QString& column, int minimumLevel) {
    RecordFormName(form);
    bool failed = false;
    const auto rights = row(group, form, &failed);
    if (failed)
        return false; // a rights query that fails denies
    if (!rights)
        return App().UserLevel > minimumLevel;
    // An empty group is refused even when a row matches it.
    return !group.isEmpty() && rights->value(column);
}

bool Rights::CanList(const QString& group, const QString& form) {
    const bool ok = check(group, form, "LISTE", 0);
    SetStatusText(group + " İçin " + form + " Formunda Listeleme Yetkisi Kontrol Edildi", 0);
    return ok;
}

bool Rights::CanUpdate(const QString& group, const QString& form) {
    const bool ok = check(group, form, "YENILE", 2);
    SetStatusText(group + " İçin " + form + " Formunda Yenileme Yetkisi Kontrol Edildi", 0);
    return ok;
}

bool Rights::CanSelect(const QString& group, const QString& form) {
    return check(group, form, "SEC", 2);
}

bool Rights::CanSave(const QString& group, const QString& form) {
    bool failed = false;
    const auto rights = row(group, form, &failed);
    if (failed)
        return false;
    if (!rights)
        return App().UserLevel > 0;
    return rights->value("EKLE");
}

QString Rights::refusalText(const QString& group, const QString& form) {
    if (!App().NoRightsMessage.isEmpty())
        return App().NoRightsMessage;
    return group + " Kodlu Grup veya Kullanicinin " + form + " Formunu Acma Yetkisi Yok";
}

// Recording is a side effect of asking for a right, and depends on the setting.
void Rights::RecordFormName(const QString& form) {
    if (App().RecordFormNames)
        recordFormNameAlways(form);
}

void Rights::recordFormNameAlways(const QString& form) {
    if (form.trimmed().isEmpty())
        return;
    const QString path = InstallFolder::path("Users.Cfg");
    QStringList lines;
    QFile in(path);
    // A file that cannot be opened leaves the list empty, so the first name starts a new one.
    if (in.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
    in.close();
    // Trimming also removes the carriage return of Windows line ends, which would defeat the
    // comparison below.
    for (QString& line : lines)
        line = line.trimmed();
    if (lines.contains(form))
        return;
    lines << form;
    // QSaveFile replaces the old file only at commit(), so an interrupted write leaves the earlier
    // list whole.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write((lines.join('\n') + '\n').toUtf8());
        out.commit();
    }
}

} // namespace fw
