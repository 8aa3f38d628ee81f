#pragma once

#include "Command.h"

namespace cli {

// The check verbs of payment (pay, interim): their usage lines, and running one.
bool isPaymentVerb(const QString& verb);
QString paymentVerbsUsage();
int checkPaymentVerb(Context& c, const QString& verb, const QStringList& args);

} // namespace cli
