/*
 * Converts in either direction when Enter is pressed in a field: the amount is read in Turkish
 * notation, converted by AmountWords and written to the other field, and the typed field is then
 * rewritten in the same notation.
 */
#include "TFYTLCevir.h"

#include "AmountInWords.h"
#include "Guarded.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace fwui {

namespace {
QLocale turkish() {
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}
double readAmount(const QString& text) {
    // Turkish notation has a comma for decimals and dots for thousands: "1.234,50" reads as
    // 1234.5. Text that is not a number reads as 0.
    return turkish().toDouble(text.trimmed());
}
QString shown(double value) {
    return turkish().toString(value, 'f', 2);
}
} // namespace

TFYTLCevir::TFYTLCevir(QWidget* parent) : QDialog(parent) {
    setWindowTitle("TL-YTL Dönüşüm");
    auto* form = new QFormLayout(this);
    m_tl = new QLineEdit(this);
    m_ytl = new QLineEdit(this);
    for (QLineEdit* e : {m_tl, m_ytl})
        e->setMinimumHeight(44);
    form->addRow("TL", m_tl);
    form->addRow("YTL", m_ytl);
    auto* close = new QPushButton("&Kapat", this);
    close->setMinimumHeight(48);
    // As a default button it would be pressed by the same Enter that converts, closing the dialog.
    close->setAutoDefault(false);
    form->addRow(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_tl, &QLineEdit::returnPressed, this, &TFYTLCevir::convertFromTl);
    connect(m_ytl, &QLineEdit::returnPressed, this, &TFYTLCevir::convertFromYtl);
}

void TFYTLCevir::convertFromTl() {
    fw::Guarded([&] {
        const double tl = readAmount(m_tl->text());
        // Old lira are converted as whole numbers, halves rounded away from zero: 1234,5 counts as
        // 1235.
        m_ytl->setText(shown(fw::AmountWords::tlToYtl(qint64(std::llround(tl)))));
        m_tl->setText(shown(tl));
        m_tl->selectAll();
    });
}

void TFYTLCevir::convertFromYtl() {
    fw::Guarded([&] {
        const double ytl = readAmount(m_ytl->text());
        m_tl->setText(shown(fw::AmountWords::ytlToTl(ytl)));
        m_ytl->setText(shown(ytl));
        m_ytl->selectAll();
    });
}

} // namespace fwui
