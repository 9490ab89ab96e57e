// Scripting the modal Setup dialog of a started main window.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "started_form.h"
#include "ui/form2.h"

namespace tornelle::test {

// Runs `script` on the Setup dialog once "setup" has opened it; the script
// closes the dialog, and no modal window is left open after it.
inline void withSetup(StartedForm& s, const std::function<void(Form2&)>& script) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Form2*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        script(*dialog);
    });
    s.press("setup");
    EXPECT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace tornelle::test
