#include "window_test_main.h"
class T : public QObject {
  Q_OBJECT
};
SLOVOKRUT_WINDOW_TEST_MAIN(T)
#include "window_find_replace_test.moc"
