#include "widgets/NumberField.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace tessary;

// A field normalised on leaving, beside another field to leave it for.
class NumberFieldTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
    int afters = 0;

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        field = new QLineEdit(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(field);
        layout->addWidget(other);
        afters = 0;
        normaliseOnLeave(field, numberRule(), [this] { ++afters; });
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        field->setFocus(Qt::TabFocusReason);
        QVERIFY(field->hasFocus());
        field->setText("007x");
    }
    void cleanup() { window.reset(); }

    void leavingNormalisesAndRunsTheFollowUp()
    {
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(field->text(), QString("7"));
        QCOMPARE(afters, 1);
    }

    // A dialog closed with the caret in the field destroys the field while it
    // has the focus: that is no leaving, and the half-destroyed field and
    // the window around it are left alone.
    void destroyingTheFocusedFieldIsNotLeavingIt()
    {
        delete field;
        QCOMPARE(afters, 0);
    }
};

QTEST_MAIN(NumberFieldTest)
#include "NumberFieldTest.moc"
