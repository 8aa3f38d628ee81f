#pragma once

#include "TFStdAdo.h"

namespace settlementui {

// "Döviz Listesi": the currencies (DOVIZ).
class TFDoviz : public formsui::TFStdAdo {
    Q_OBJECT
public:
    explicit TFDoviz(QWidget* parent = nullptr);
};

} // namespace settlementui
