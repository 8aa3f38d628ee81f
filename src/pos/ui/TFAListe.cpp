/*
 * Shows the open checks in a modal list and acts on the chosen one. refresh reads the rows into
 * m_rows and copies them to the grid in the same order, so a grid row number is also an index into
 * m_rows. Typing a number or pressing the arrow keys moves the selection through moveTo, and
 * choose acts on the selected row. run reports m_opened, which is set just when a check was really
 * opened.
 */
#include "TFAListe.h"

#include "Guarded.h"
#include "Messages.h"
#include "PosContext.h"
#include "TFDM.h"
#include "TFSIPDAGITIM.h"
#include "TouchWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace posui {

using pos::OpenCheckList;

TFAListe::TFAListe(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm) {
    setObjectName("FAListe");
    setWindowTitle(fw::Translate("Açık Adisyon Listesi"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    CBFisli = fwui::touchCheck("CBFisli", "&F", this);
    CBKapali = fwui::touchCheck("CBKapali", "Kapalılar Dahil", this);
    top->addWidget(CBFisli);
    top->addWidget(CBKapali);
    top->addWidget(new QLabel(fw::Translate("Adisyon No"), this));
    EAdisyonNo = fwui::touchEdit("EAdisyonNo", 32, this);
    EAdisyonNo->installEventFilter(this);
    top->addWidget(EAdisyonNo, 1);
    for (QCheckBox* box : {CBFisli, CBKapali})
        connect(box, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(EAdisyonNo, &QLineEdit::textEdited, this, &TFAListe::searchTyped);

    Grid = new QTableWidget(0, int(OpenCheckList::columns().size()), this);
    Grid->setObjectName("DBGrid1");
    Grid->setHorizontalHeaderLabels(OpenCheckList::columns());
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
    layout->addWidget(Grid, 1);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    auto* select = fwui::touchButton("BtnSec", "&Seç", this);
    auto* close = fwui::touchButton("BtnKapat", "Kapa&t", this);
    // Push buttons in a dialog are auto-default, so without this Enter in the number field could
    // press one of them.
    select->setAutoDefault(false);
    close->setAutoDefault(false);
    connect(select, &QPushButton::clicked, this, &TFAListe::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addStretch(1);
    bottom->addWidget(select);
    bottom->addWidget(close);
    refresh();
}

bool TFAListe::run(pos::TFDM& fdm, QWidget* parent) {
    TFAListe list(fdm, parent);
    list.exec();
    return list.m_opened;
}

void TFAListe::refresh() {
    fw::Guarded([this] {
        m_rows = OpenCheckList::read(CBFisli->isChecked(), CBKapali->isChecked());
        Grid->setRowCount(int(m_rows.size()));
        for (int r = 0; r < m_rows.size(); ++r)
            for (int c = 0; c < m_rows[r].cells.size(); ++c)
                Grid->setItem(r, c, new QTableWidgetItem(m_rows[r].cells[c]));
        if (!m_rows.isEmpty())
            moveTo(0);
    });
}

// A row outside the grid is ignored, so callers need no checks of their own: Up on row 0 asks for
// -1, and a search without a match passes its negative result.
void TFAListe::moveTo(int row) {
    if (row < 0 || row >= Grid->rowCount())
        return;
    Grid->setCurrentCell(row, 0);
    Grid->selectRow(row);
}

// End, Home, Up and Down move the list while the number is typed.
bool TFAListe::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the four movement keys from the edit field. With an empty grid End asks
    // for row -1, which moveTo ignores.
    if (watched == EAdisyonNo && event->type() == QEvent::KeyPress) {
        const int row = Grid->currentRow();
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_End:
            moveTo(Grid->rowCount() - 1);
            return true;
        case Qt::Key_Home:
            moveTo(0);
            return true;
        case Qt::Key_Up:
            moveTo(row - 1);
            return true;
        case Qt::Key_Down:
            moveTo(row + 1);
            return true;
        default:
            // What was typed so far finds nothing: the key starts the number again.
            if (!static_cast<QKeyEvent*>(event)->text().isEmpty() &&
                OpenCheckList::find(m_rows, EAdisyonNo->text()) < 0)
                EAdisyonNo->clear();
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The first check of the department whose number begins with what was typed.
void TFAListe::searchTyped(const QString& text) {
    if (text.isEmpty())
        return;
    moveTo(OpenCheckList::find(m_rows, text, pos::Pos().CurrentDepartment));
}

// With no usable row the dialog closes as if it were cancelled.
void TFAListe::choose() {
    const int row = Grid->currentRow();
    if (m_rows.isEmpty() || row < 0 || row >= m_rows.size()) {
        reject();
        return;
    }
    // The counter is copied out because refresh below replaces m_rows.
    const int counter = m_rows[row].counter;
    fw::Guarded([&] {
        // With the delivery runs screen open the check joins the run shown there.
        if (auto* runs = settlementui::TFSIPDAGITIM::current()) {
            runs->addCheck(counter);
            fw::ShowInfo("Eklendi");
            refresh();
            return;
        }
        // The check is opened by its counter, with no table name. When that fails, the datasets
        // are closed again and the list stays up for another choice.
        if (m_fdm.OpenCheck("", counter)) {
            // As a tap on its table: the check's waiter goes on with it.
            pos::Pos().CurrentWaiter = m_fdm.tAdisyon.asString("GARSONKODU");
            pos::Pos().CurrentWaiterName = m_fdm.tAdisyon.asString("GADI");
            m_opened = true;
            accept();
        } else {
            m_fdm.CloseCheckDatasets();
        }
    });
}

} // namespace posui
