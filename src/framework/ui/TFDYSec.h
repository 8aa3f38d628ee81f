#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;

namespace fwui {

// The database dialog ("Database Seç"): the embedded files of DB/ on one page,
// a PostgreSQL server and its databases on the other.
class TFDYSec : public QDialog {
    Q_OBJECT
public:
    explicit TFDYSec(QWidget* parent = nullptr);

    // Shown by the database selection when no database is found.
    static void install();

private:
    void showDatabases();
    void choose();
    void newCompany();
    bool serverFieldsFilled();

    QRadioButton* m_embedded;
    QRadioButton* m_server;
    QStackedWidget* m_pages;
    QListWidget* m_files;
    QLineEdit* m_serverName;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QListWidget* m_databases;
    bool m_listed = false;
};

} // namespace fwui
