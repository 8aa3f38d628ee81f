#pragma once

#include "TFStdAdo.h"

class QLabel;

namespace formsui {

// "Konfigürasyon Tablosu": the program's parameters, or only this terminal's. A password kept among them
// is never shown; a new one typed here is stored as its hash and leaves no value in the log. The
// parameter cache is emptied when the editor closes, so edited values take effect at once.
class TFConfig : public TFStdAdo {
    Q_OBJECT
public:
    TFConfig(bool stationOnly, QWidget* parent = nullptr);
    ~TFConfig() override;
    // "Çalışma Paremetreleri" (false) or "Terminal Özellikleri" (true), after the system password.
    static void open(bool stationOnly, QWidget* parent = nullptr);
    void editRecord() override;
    bool passwordRow(int row) const;

protected:
    void beforeSave() override;

private:
    bool m_stationOnly;
};

} // namespace formsui
