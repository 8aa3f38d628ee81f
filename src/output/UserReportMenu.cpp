/*
 * Keeps the user report menu as a plain text file and turns its lines into something that runs.
 * items() parses what read() returns, add() appends a line and writes the whole text back through
 * save(), and run() sends an item to a report definition or a form. Nothing is cached here, so a
 * call sees the file as it then stands.
 */
#include "UserReportMenu.h"

#include "AppContext.h"
#include "CodePage.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "ReportDefinition.h"
#include "Rights.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace output {

bool UserReportMenu::Item::opensForm() const {
    return caption.toUpper().contains("FORM");
}

QString UserReportMenu::Item::definition() const {
    // Outside Windows QFileInfo does not split at a backslash, so "Rpr\Satis.x" is turned round
    // first and gives "Satis.x".
    return QFileInfo(QString(hint).replace('\\', '/')).fileName().trimmed();
}

QString UserReportMenu::path() {
    return fw::App().UserMenuFile;
}

bool UserReportMenu::read(QString* text) {
    if (path().isEmpty())
        return false;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = fw::CodePage::decodeText(file.readAll());
    text->replace("\r\n", "\n");
    return true;
}

bool UserReportMenu::save(const QString& text) {
    if (path().isEmpty())
        return false;
    fw::InstallFolder::ensureFolder("MNU");
    QSaveFile file(path());
    QString lines = text;
    // Folding CRLF to LF first keeps existing line ends from becoming CR CR LF.
    lines.replace("\r\n", "\n").replace('\n', "\r\n");
    const QByteArray bytes = lines.toUtf8();
    // QSaveFile replaces the old menu at commit(), so a failed write leaves it as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QList<UserReportMenu::Item> UserReportMenu::items() {
    QString text;
    if (!read(&text)) {
        save({}); // an empty menu to be filled in
        return {};
    }
    QList<Item> out;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines still count: with the second line blank, the items are KTML0 and KTML2.
        if (lines[i].trimmed().isEmpty())
            continue;
        const int eq = int(lines[i].indexOf('='));
        out << Item{"KTML" + QString::number(i), eq < 0 ? lines[i] : lines[i].left(eq),
                    eq < 0 ? QString() : lines[i].mid(eq + 1)};
    }
    return out;
}

bool UserReportMenu::add(const QString& title, const QString& name) {
    QString text;
    read(&text);
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    text += ((title.isEmpty() ? name : title) + "=" + name).trimmed() + '\n';
    return save(text);
}

void UserReportMenu::run(const Item& item, const std::function<void(const QString& caption)>& openForm) {
    if (!item.opensForm()) {
        ReportDefinition::run(item.definition());
        return;
    }
    const fw::AppContext& app = fw::App();
    if (app.SecurityOn && !fw::CanList(app.UserGroup, item.caption)) {
        fw::ShowInfo(app.UserCode + ": " + item.caption + fw::Translate("Kodlu Kullanıcının Formu Açma Yetkisi Yok "));
        return;
    }
    openForm(item.hint);
}

} // namespace output
