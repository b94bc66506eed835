#pragma once
// Where the tests find their fixtures and the built program folder.
#include <QString>

namespace testenv {
// tests/fixtures in the source tree.
QString fixtures();
// A file below tests/fixtures.
QString fixture(const QString &relative);
// build/bin, where the program, unlha32.so and the plug-ins are built.
QString binDir();
}
