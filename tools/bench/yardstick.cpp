// The yardstick for the benchmark: a bare Qt Widgets window whose title and
// status bar count down each second, built like the program.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *label = new QLabel(QStringLiteral("Zieh-Wart"), &window);
    window.setCentralWidget(label);
    window.resize(514, 297);
    int remaining = 600;
    const auto show = [&] {
        const QString time =
            QStringLiteral("%1:%2").arg(remaining / 60).arg(remaining % 60, 2, 10, QLatin1Char('0'));
        window.setWindowTitle(QStringLiteral("Zieh  (%1)").arg(time));
        window.statusBar()->showMessage(QStringLiteral(" Restzeit: ") + time);
    };
    show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        --remaining;
        show();
    });
    timer.start(1000);
    window.show();
    return QApplication::exec();
}
