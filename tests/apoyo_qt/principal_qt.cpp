// Test program entry for the widget and window tests: one application object for the whole run, on Qt's
// offscreen platform unless another one is asked for.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/apariencia.h"

using namespace quizena;

namespace {

// Built in SetUp rather than in main, so that listing the tests needs no display at all.
class EntornoQt : public ::testing::Environment {
public:
    void SetUp() override {
        aplicacion_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setApplicationDisplayName(QStringLiteral("Quizena"));
        preparar_aplicacion();
    }
    void TearDown() override { aplicacion_.reset(); }

private:
    inline static char nombre_[] = "quizena_pruebas";
    inline static char* argv_[] = {nombre_, nullptr};
    inline static int argc_ = 1;
    std::unique_ptr<QApplication> aplicacion_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EntornoQt);
    return RUN_ALL_TESTS();
}
