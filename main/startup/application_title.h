#pragma once

#include <QString>

/// The application's title from its executable file: the name without folder, cut at its
/// first full stop, with its first character as it is and the rest in lower case.
QString ApplicationTitle(const QString& executablePath);
