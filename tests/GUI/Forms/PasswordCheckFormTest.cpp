/*
 * Tests the modal password prompt by playing the operator. CheckPassword blocks until its windows
 * are closed, so each test first builds a TModalScript, whose timer keeps firing inside that call
 * and acts on the windows as they open. One step serves one window, so a wrong entry uses two
 * steps: the prompt and the message after it. The tests then compare the returned answer and the
 * number of steps that ran.
 */
#include "GUI/Forms/PasswordCheckForm.h"

#include "Classes/Config/Configuration.h"
#include "GUI/GUITestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The text is captured by value because the step runs later, from the script's timer. The cast is
// unchecked, so this step may only stand where a prompt is due, not a message.
TModalScript::TStep Enter(const QString& iText) {
    return [iText](QWidget* iWindow) {
        auto* form = static_cast<TPasswordCheckForm*>(iWindow);
        form->GetPasswordEdit()->setText(iText);
        form->GetOkButton()->click();
    };
}

TModalScript::TStep PressOK() {
    return [](QWidget* iWindow) { FindChildWithText<QPushButton>(iWindow, QStringLiteral("OK"))->click(); };
}

} // namespace

TEST(PasswordCheckFormTest, AnEmptyPasswordNeedsNoPrompt) {
    // The step closes a prompt that should not appear, so that a failure shows as Done() being 1
    // and not as a blocked test.
    TModalScript script({[](QWidget* w) { w->close(); }});
    EXPECT_TRUE(TPasswordCheckForm::CheckPassword(QString()));
    QCoreApplication::processEvents();
    EXPECT_EQ(script.Done(), 0u);
}

TEST(PasswordCheckFormTest, AWrongPasswordAsksAgainUntilTheRightOneOrCancel) {
    QString message;
    // Only the case differs in the first entry, so the comparison must be case-sensitive. The
    // windows are prompt, message, prompt: three steps.
    TModalScript right({Enter(QStringLiteral("Secret")),
                        [&](QWidget* w) {
                            message = w->findChild<QLabel*>(QStringLiteral("Message"))->text();
                            PressOK()(w);
                        },
                        Enter(QStringLiteral("secret"))});
    EXPECT_TRUE(TPasswordCheckForm::CheckPassword(QStringLiteral("secret")));
    EXPECT_EQ(right.Done(), 3u);
    EXPECT_EQ(message, QStringLiteral("Invalid password. Try again."));

    TModalScript cancel({Enter(QStringLiteral("guess")), PressOK(), [](QWidget* w) {
                             static_cast<TPasswordCheckForm*>(w)->GetCancelButton()->click();
                         }});
    EXPECT_FALSE(TPasswordCheckForm::CheckPassword(QStringLiteral("secret")));
    EXPECT_EQ(cancel.Done(), 3u);

    // The two earlier scripts still poll here, but their steps are used up, so they leave this
    // prompt alone.
    TModalScript close({[](QWidget* w) { w->close(); }});
    EXPECT_FALSE(TPasswordCheckForm::CheckPassword(QStringLiteral("secret")));
}

TEST(PasswordCheckFormTest, RepeatedFailuresMakeTheNextPromptWait) {
    EXPECT_EQ(TPasswordCheckForm::LockSecondsAfter(0), 0);
    EXPECT_EQ(TPasswordCheckForm::LockSecondsAfter(2), 0);
    // From the third failure the wait doubles: 1, 2, 4, 8, then 16 seconds after seven. The eighth
    // would give 32 and is held at 30.
    EXPECT_EQ(TPasswordCheckForm::LockSecondsAfter(3), 1);
    EXPECT_EQ(TPasswordCheckForm::LockSecondsAfter(4), 2);
    EXPECT_EQ(TPasswordCheckForm::LockSecondsAfter(7), 16);
    EXPECT_EQ(TPasswordCheckForm::LockSecondsAfter(8), 30);
    EXPECT_EQ(TPasswordCheckForm::LockSecondsAfter(100), 30);

    // The fourth prompt, after three wrong entries, starts with OK disabled.
    std::vector<TModalScript::TStep> steps;
    for (int i = 0; i < 3; ++i) {
        steps.push_back(Enter(QStringLiteral("wrong")));
        steps.push_back(PressOK());
    }
    // Starts as true so that the check at the end also fails if the seventh step never runs.
    bool okEnabled = true;
    steps.push_back([&](QWidget* w) {
        auto* form = static_cast<TPasswordCheckForm*>(w);
        okEnabled = form->GetOkButton()->isEnabled();
        // Enter does not get past the wait either.
        form->GetPasswordEdit()->setText(QStringLiteral("secret"));
        // The right password is in the field by now, so if Return were accepted, CheckPassword
        // would return true.
        QTest::keyClick(form->GetPasswordEdit(), Qt::Key_Return);
        form->GetCancelButton()->click();
    });
    TModalScript script(std::move(steps));
    EXPECT_FALSE(TPasswordCheckForm::CheckPassword(QStringLiteral("secret")));
    EXPECT_FALSE(okEnabled);
}

TEST(PasswordCheckFormTest, APasswordStoredInTheOlderBase64FormStillOpens) {
    const auto instance = MakeTestInstance();
    // "base64:" and the Base64 of "open sesame".
    instance->GetConfig()->WriteString(QStringLiteral("passwords"), QStringLiteral("Passwords"),
                                       QStringLiteral("Close"), QStringLiteral("base64:b3BlbiBzZXNhbWU="));
    const QString stored = instance->GetConfig()->ReadPassword(
        QStringLiteral("passwords"), QStringLiteral("Passwords"), QStringLiteral("Close"), QString());
    TModalScript script({Enter(QStringLiteral("open sesame"))});
    EXPECT_TRUE(TPasswordCheckForm::CheckPassword(stored));
}
