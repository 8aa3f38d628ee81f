/*
 * Lets the user choose the working database and closes as accepted only when DatabaseChoice
 * reports success. The constructor fills both pages and opens the one named in the stored
 * settings. The server page has a fixed order: server and user name first, then a listing through
 * showDatabases(), then a selected entry, which choose() checks before going on. m_listed records
 * that a listing has succeeded. The actions run inside Guarded and read the fields afresh each
 * time.
 */
#include "TFDYSec.h"

#include "AppContext.h"
#include "DatabaseChoice.h"
#include "DatabaseSelection.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "Parameters.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace fwui {

TFDYSec::TFDYSec(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Database Seç");
    resize(640, 480);
    // Cleared as soon as the dialog is built, not when a choice is made.
    fw::App().DatabaseReady = false;
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Aktif Database", this);
    auto* groupLayout = new QHBoxLayout(group);
    m_embedded = new QRadioButton("SQLite (gömülü veritabanı)", group);
    m_server = new QRadioButton("PostgreSQL sunucusu", group);
    groupLayout->addWidget(m_embedded);
    groupLayout->addWidget(m_server);
    layout->addWidget(group);

    // The page order matters: the code below switches by number, 0 for the embedded files and 1
    // for the server. Widgets created without a parent are adopted when they are added to the
    // stack or layout.
    m_pages = new QStackedWidget(this);
    m_files = new QListWidget;
    m_files->addItems(fw::DatabaseChoice::embeddedFiles());
    m_pages->addWidget(m_files);

    auto* serverPage = new QWidget;
    auto* form = new QFormLayout(serverPage);
    m_serverName = new QLineEdit(fw::App().ServerName);
    m_login = new QLineEdit(fw::App().LoginName);
    m_password = new QLineEdit(fw::App().ServerPassword);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow("SQL Server Adı / IP", m_serverName);
    form->addRow("SQL User Name", m_login);
    form->addRow("SQL User Psd", m_password);
    auto* show = new QPushButton("DB &Göster");
    form->addRow(show);
    m_databases = new QListWidget;
    form->addRow(m_databases);
    auto* create = new QPushButton("Yeni Şirket Kur");
    form->addRow(create);
    m_pages->addWidget(serverPage);
    layout->addWidget(m_pages, 1);

    auto* buttons = new QHBoxLayout;
    auto* choose = new QPushButton("&Seç");
    auto* cancel = new QPushButton("&Vazgeç");
    for (QPushButton* b : {choose, cancel}) {
        b->setMinimumHeight(48);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Watching one button covers both directions, because radio buttons with the same parent
    // exclude each other. Switching to the server lists its databases by itself only until a
    // listing has succeeded, and only if a server name is present.
    connect(m_embedded, &QRadioButton::toggled, this, [this](bool on) {
        m_pages->setCurrentIndex(on ? 0 : 1);
        if (!on && !m_listed && !m_serverName->text().isEmpty())
            showDatabases();
    });
    connect(show, &QPushButton::clicked, this, &TFDYSec::showDatabases);
    connect(m_serverName, &QLineEdit::returnPressed, this, &TFDYSec::showDatabases);
    connect(choose, &QPushButton::clicked, this, &TFDYSec::choose);
    connect(create, &QPushButton::clicked, this, &TFDYSec::newCompany);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A value of "1" selects the server. Checking m_server does not toggle m_embedded, which
    // starts unchecked, so the handler above does not run; the page and the first listing
    // therefore have to be set explicitly here.
    const bool server = fw::ReadDatabaseIni("Database", "SQL Server 2000", "1") == "1";
    (server ? m_server : m_embedded)->setChecked(true);
    m_pages->setCurrentIndex(server ? 1 : 0);
    if (server && !m_serverName->text().isEmpty())
        showDatabases();
}

void TFDYSec::install() {
    // The hook lets the database selection open this dialog without knowing its class. The exec()
    // result is dropped, so the caller gets no answer through the hook.
    fw::DatabaseSelection::ShowDatabaseDialog = [] {
        TFDYSec dialog;
        dialog.exec();
    };
}

// Surrounding blanks do not count, so a name of spaces is refused. Only the first missing field is
// reported, and an empty password is let through.
bool TFDYSec::serverFieldsFilled() {
    if (m_serverName->text().trimmed().isEmpty()) {
        fw::ShowMessage("Önce Server Adını Yazınız");
        return false;
    }
    if (m_login->text().trimmed().isEmpty()) {
        fw::ShowMessage("Önce User Adını Yazınız");
        return false;
    }
    return true;
}

void TFDYSec::showDatabases() {
    fw::Guarded([&] {
        if (!serverFieldsFilled())
            return;
        try {
            // The names are fetched before the list is cleared, so a DatabaseError leaves the
            // previous list and m_listed as they were.
            const QStringList names = fw::DatabaseChoice::serverDatabases(
                m_serverName->text(), m_login->text(), m_password->text());
            m_databases->clear();
            m_databases->addItems(names);
            m_listed = true;
            const QString current = fw::ReadDatabaseIni("SQL Server Params", "Database Name", "SERVER");
            // MatchFixedString ignores case, so a stored "sirket" still finds "SIRKET". Without a
            // match no entry is preselected.
            const auto found = m_databases->findItems(current, Qt::MatchFixedString);
            if (!found.isEmpty())
                m_databases->setCurrentItem(found.first());
        } catch (const fw::DatabaseError& e) {
            fw::ShowMessage(e.message);
        }
    });
}

void TFDYSec::choose() {
    fw::Guarded([&] {
        bool chosen = false;
        if (m_embedded->isChecked()) {
            // With no file selected the button does nothing and the dialog stays open.
            if (!m_files->currentItem())
                return;
            chosen = fw::DatabaseChoice::chooseEmbedded(m_files->currentItem()->text());
        } else {
            if (!serverFieldsFilled())
                return;
            // Both tests are needed: a listing can succeed and still leave no entry selected.
            if (!m_listed || !m_databases->currentItem()) {
                fw::ShowMessage("Önce Databaseleri Seçiniz");
                return;
            }
            chosen = fw::DatabaseChoice::chooseServer(m_serverName->text(), m_login->text(),
                                                      m_password->text(), m_databases->currentItem()->text());
        }
        // A false result keeps the dialog open for another attempt.
        if (chosen)
            accept();
    });
}

void TFDYSec::newCompany() {
    fw::Guarded([&] {
        if (!serverFieldsFilled())
            return;
        if (!fw::AskYesNo("Yeni Şirket Kurulacaktır ; Emin misiniz"))
            return;
        // Success only refreshes the list, so that the new database can appear in it; the dialog
        // is not closed here.
        if (fw::DatabaseChoice::newCompany(m_serverName->text(), m_login->text(), m_password->text()))
            showDatabases();
    });
}

} // namespace fwui
