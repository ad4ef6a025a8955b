/*
 * Cuts the title out of the path by position: "/opt/SLOVO.bin.old" gives "SLOVO" and then "Slovo".
 */
#include "main/startup/application_title.h"

QString ApplicationTitle(const QString& executablePath) {
  const qsizetype slash = executablePath.lastIndexOf(QLatin1Char('/'));
  // Without a slash the index is -1, so mid(0) keeps the whole string.
  QString name = executablePath.mid(slash + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}
