/*
 * Blocks in QDialog::exec and drops the dialog's result code.
 */
#include "platform/Dialogs.h"

#include <QDialog>

namespace lv {

void Dialogs::showModal(QDialog &form) { form.exec(); }

} // namespace lv
