// The INI reader and writer: any file is read, every key read back, one written and read again.
#include "FuzzInstallation.h"
#include "IniFile.h"

#include <QFile>
#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = fuzz::FuzzInstallation::get().home() + "/fuzz.ini";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    fw::IniFile ini(path);
    // A section named by the first line, as far as a section's name can hold it (the program's own
    // sections are one line without brackets).
    QString section = fuzz::split(data, size, 2).value(0);
    section.remove(QRegularExpression("[\\[\\]\r\n]"));
    section = section.trimmed();
    if (section.isEmpty())
        section = "Genel";
    for (const QString& key : ini.keys(section))
        ini.read(section, key);
    ini.contains(section, "Anahtar");
    if (!ini.write(section, "Anahtar", "Değer"))
        return 0;
    fw::IniFile again(path);
    if (again.read(section, "Anahtar") != "Değer")
        __builtin_trap(); // a written key that does not read back is a lost setting
    return 0;
}
