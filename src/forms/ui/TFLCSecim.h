#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace formsui {

// "Liste": tick items and hand them over ("Seçili Olanları &Aktar"). The caller fills it, ticks what was
// chosen before, and reads the ticked items after OK.
class TFLCSecim : public QDialog {
    Q_OBJECT
public:
    explicit TFLCSecim(QWidget* parent = nullptr);
    QListWidget* CLB = nullptr;
    void setItems(const QStringList& items, const QStringList& ticked = {});
    QStringList ticked() const;
    void toggleAll(); // "&Tümünü Seç"
};

} // namespace formsui
