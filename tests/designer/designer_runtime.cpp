#include "designer_runtime.h"

#include <QApplication>

#include "app/designer_font.h"
#include "forms_runtime.h"

namespace {

class DesignerFontEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { QApplication::setFont(designer::DesignerFont()); }
};

// In this order: the font is set once the application stands.
const auto* const kRuntime = test_support::UseFormsRuntime();
const auto* const kFont = test_support::AddGlobalEnvironment<DesignerFontEnvironment>();

}  // namespace
