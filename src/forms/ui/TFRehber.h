#pragma once

#include "TFStdAdo.h"

namespace formsui {

// "Rehber": the phone book (REHBER) on the standard form, with its group and sex lists from text files
// beside the program, the customer accounts copied in and a mail to the selected contacts. Every standard
// form opens it (Ctrl+Shift+F11, "Telefon Rehberi").
class TFRehber : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFRehber(QWidget* parent = nullptr);
    static void open(QWidget* parent);

    void sendSms();        // "F2 SMS Gönder"
    void addAccounts();    // "F3 Cari Kartları Ekle"
    void mailSelected();   // "F4 EMail At"
    void printAddresses(); // "&1 Adres Yazdır": labels, small or large envelopes
    // The design "Etiket", "KZarf" or "BZarf" over the phone book's list, after its question.
    void printLabels(const QString& design);
    void editGroups();     // the group list in the text editor
    // The selected rows' e-mail addresses, from the last selected row to the first.
    QStringList selectedAddresses() const;

protected:
    void editorsBuilt() override;

private:
    void attachLists();
};

} // namespace formsui
