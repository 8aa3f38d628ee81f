#pragma once

#include "ScriptedUserInterface.h"
#include "TFSDM.h"

#include <QTemporaryDir>
#include <memory>

namespace fuzz {

// One installation for a whole fuzzing run: an SQLite file in a temporary folder with the schema and the
// defaults, a scripted user interface that says yes to every question, and a small table FUZZ (AD, ADET,
// TUTAR, TARIH) of three rows for the targets that fill templates. Made on first use.
class FuzzInstallation {
public:
    static FuzzInstallation& get();
    fw::ScriptedUserInterface ui;
    QString home() const { return m_dir.path(); }

private:
    FuzzInstallation();
    QTemporaryDir m_dir;
    std::unique_ptr<fw::TFSDM> m_fsdm;
};

// Cuts the input at every newline into at most `parts` texts (the last takes the rest).
QStringList split(const uint8_t* data, size_t size, int parts);

} // namespace fuzz
