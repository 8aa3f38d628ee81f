/*
 * Fetches the central bank's rates for a day, lays them out in an editable grid and writes the
 * grid to the program's rates. fetchPage() starts the request and returns; the page arrives later
 * through the client's fetched signal, which fills the browser and, if asked, the grid through
 * showRates(). transfer() reads the grid and not the page, so corrections by hand are what gets
 * stored. The date field is shared by reading, transferring and copying, and each takes its value
 * at the moment it is pressed.
 */
#include "TFKurOku.h"

#include "BusinessDate.h"
#include "CentralBankClient.h"
#include "Clock.h"
#include "Guarded.h"
#include "Messages.h"
#include "RateTransfer.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace settlementui {

using settlement::CentralBankClient;
using settlement::CentralBankPage;
using settlement::RateTransfer;

// The client is a child of the dialog and is deleted with it.
TFKurOku::TFKurOku(const QString& address, QWidget* parent)
    : QDialog(parent), m_client(new CentralBankClient(address, this)) {
    setWindowTitle("TC Merkez Bankası Kur Oku");
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_date = new QDateEdit(fw::Clock::today(), this);
    m_date->setDisplayFormat("dd.MM.yyyy");
    m_date->setCalendarPopup(true);
    m_date->setMinimumHeight(44);
    auto* readButton = new QPushButton("Tarihli Kurları &Oku", this);
    auto* transferButton = new QPushButton("Kurları Programa Aktar", this);
    auto* copyButton = new QPushButton("F2 : Kurları Bugüne Kopyala", this);
    copyButton->setShortcut(Qt::Key_F2);
    for (QPushButton* b : {readButton, transferButton, copyButton})
        b->setMinimumHeight(48);
    top->addWidget(m_date);
    top->addWidget(readButton);
    top->addWidget(transferButton);
    top->addWidget(copyButton);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    const QStringList columns{"Döviz Alış", "Döviz Satış", "Efektif Alış", "Efektif Satış"};
    for (int c = 0; c < columns.size(); ++c)
        grid->addWidget(new QLabel(columns[c], this), 0, c + 1);
    // The first of each pair is the stored code, the key of m_cells and of the rates; the second
    // is only the caption. They can differ: the euro is EURO as a key but EUR on the screen.
    const QList<std::pair<QString, QString>> rows{
        {"USD", "USD 1 Amerikan Doları"}, {"GBP", "GBP 1 İngiliz Sterlini"}, {"EURO", "EUR 1 Euro"},
        {"CHF", "CHF İsviçre Frangı"},    {"DKK", "DKK Danimarka Kronu"},    {"NOK", "NOK Norveç Kronu"},
        {"SEK", "SEK İsveç Kronu"}};
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(new QLabel(rows[r].second, this), r + 1, 0);
        std::array<QLineEdit*, 4> edits{};
        for (int c = 0; c < 4; ++c) {
            edits[size_t(c)] = new QLineEdit(this);
            edits[size_t(c)]->setMinimumHeight(36);
            grid->addWidget(edits[size_t(c)], r + 1, c + 1);
        }
        // The array keeps the order of the column headings, so index 0 is "Döviz Alış" and 3 is
        // "Efektif Satış". showRates() and transfer() rely on the same order.
        m_cells.insert(rows[r].first, edits);
    }
    layout->addLayout(grid);
    m_message = new QLabel(this);
    layout->addWidget(m_message);
    m_browser = new QTextBrowser(this);
    layout->addWidget(m_browser, 1);

    connect(readButton, &QPushButton::clicked, this, &TFKurOku::read);
    connect(transferButton, &QPushButton::clicked, this, &TFKurOku::transfer);
    connect(copyButton, &QPushButton::clicked, this, &TFKurOku::copyToBusinessDate);
    // pageShown is emitted on failure too, so whoever waits for it is not left waiting. The grid
    // keeps its values.
    connect(m_client, &CentralBankClient::failed, this, [this](const QString& why) {
        m_message->setText(why);
        emit pageShown();
    });
    // Without parsing, the page goes only to the browser and m_page; the grid stays empty until
    // read() is called, and pageShown is not emitted for this page.
    fetchPage(false); // today's page is fetched at once and kept
}

// An unknown code gives an array of null pointers, so the result is null then. The column must be
// 0 to 3, as the index is not checked.
QLineEdit* TFKurOku::cell(const QString& storedCode, int column) const {
    return m_cells.value(storedCode)[size_t(column)];
}

QString TFKurOku::message() const {
    return m_message->text();
}

void TFKurOku::fetchPage(bool parse) {
    const QDate today = fw::Clock::today();
    const QDate date = m_date->date();
    // Shows the address being asked for until the page replaces it.
    m_browser->setPlainText(m_client->addressFor(date, today));
    // Each fetch needs its own handler because parse is fixed inside it. Without the disconnect,
    // handlers would pile up and one page would be handled once for every fetch made so far.
    disconnect(m_client, &CentralBankClient::fetched, this, nullptr);
    connect(m_client, &CentralBankClient::fetched, this, [this, parse](const QByteArray& page) {
        m_page = page;
        m_browser->setPlainText(QString::fromUtf8(page));
        if (parse)
            showRates(page);
    });
    m_client->fetch(date, today);
}

void TFKurOku::read() {
    fw::Guarded([&] {
        // An old error has to go here, since showRates() sets the message only when parsing fails.
        m_message->clear();
        fetchPage(true);
    });
}

void TFKurOku::showRates(const QByteArray& page) {
    fw::Guarded([&] {
        settlement::BankRates rates;
        QString error;
        if (!CentralBankPage::parse(page, &rates, &error))
            m_message->setText(error);
        // Runs after a failed parse as well: a currency that rates lacks gets four empty cells, so
        // values of a page read earlier do not remain beside the error.
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
            for (int c = 0; c < 4; ++c)
                it.value()[size_t(c)]->setText(rates.value(it.key())[size_t(c)]);
        emit pageShown();
    });
}

void TFKurOku::transfer() {
    fw::Guarded([&] {
        const QDate date = m_date->date();
        // The question names the day in the date field because that is the day the rates are
        // written to.
        if (!fw::AskYesNo(date.toString("dd.MM.yyyy") + " Tarihli Kurlar Aktarılacaktır; Onaylayınız."))
            return;
        settlement::BankRates rates;
        // All seven currencies are passed on, including those whose cells are empty; what to do
        // with an empty value is left to RateTransfer.
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            settlement::RateValues values;
            for (int c = 0; c < 4; ++c)
                values[size_t(c)] = it.value()[size_t(c)]->text();
            rates.insert(it.key(), values);
        }
        QString message;
        RateTransfer::transfer(date, rates, &message);
        m_message->setText(message);
    });
}

void TFKurOku::copyToBusinessDate() {
    fw::Guarded([this] {
        QString message;
        // On success the text names both days, for example "01.03.2024 Tarihli Kurlar 02.03.2024
        // Tarihine Kopyalandı."; on failure the reason set by RateTransfer is shown unchanged.
        if (RateTransfer::copyToProgramDate(m_date->date(), &message))
            message = m_date->date().toString("dd.MM.yyyy") + " Tarihli Kurlar " +
                      fw::ProgramDate().toString("dd.MM.yyyy") + " Tarihine Kopyalandı.";
        m_message->setText(message);
    });
}

} // namespace settlementui
