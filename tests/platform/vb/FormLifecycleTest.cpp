// The window lifecycle: Load, Show, Hide, the close handling and Unload.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VbTestRig.h"

namespace {

using Log = std::vector<std::string>;

// A window that logs its handling and lets a test hook into it.
class Window : public vb::Form {
 public:
  // The base takes over the name, so the handlers below read it back through name(). Passing
  // closeBox as false makes a window whose requestClose does nothing.
  Window(vb::Application& app, std::string name, Log& log, bool closeBox = true)
      : vb::Form(app, std::move(name), "Window", closeBox), log_(log) {}

  std::function<void()> onLoad, onUnload;
  // Copied into Cancel by the two close handlers. Zero lets the close go on and a nonzero value
  // refuses it; the tests use both -1 and 1.
  int16_t refuseQuery = 0, refuseUnload = 0;
  vb::TextBox Text1{*this, "Text1"};

 protected:
  // The entry is written before the hook runs, so nested loads stand in the log in the order they
  // began, not the order they ended.
  void Form_Load() override {
    log_.push_back(name() + ".Load");
    if (onLoad) onLoad();
  }
  void Form_QueryUnload(int16_t& Cancel, vb::UnloadMode mode) override {
    log_.push_back(name() + ".QueryUnload(" + std::to_string(int(mode)) + ")");
    Cancel = refuseQuery;
  }
  // Cancel is set after the hook, so refuseUnload decides the outcome even when the hook itself
  // called back into the window.
  void Form_Unload(int16_t& Cancel) override {
    log_.push_back(name() + ".Unload");
    if (onUnload) onUnload();
    Cancel = refuseUnload;
  }

 private:
  Log& log_;
};

// Member order matters: the windows take rig.app and keep a reference to log, so both must be
// built before them and destroyed after them.
struct Windows {
  vbtest::Rig<> rig;
  Log log;
  Window A{rig.app, "A", log}, B{rig.app, "B", log}, C{rig.app, "C", log, false};
  std::vector<std::string> existing() const {
    std::vector<std::string> out;
    for (vb::Form* f : rig.app.existing()) out.push_back(f->name());
    return out;
  }
};

TEST(VbFormLifecycle, LoadRunsOnceEvenWhenNestedLoadsNameTheWindowAgain) {
  Windows w;
  // A's load starts B's, which starts C's. The calls that name A again find it loading or loaded
  // and add no entry, which leaves one Load for each window.
  w.A.onLoad = [&] {
    EXPECT_TRUE(w.A.loading());
    w.B.Load();
    w.A.Load();
  };
  w.B.onLoad = [&] {
    w.A.Load();
    w.A.Show();  // shown while its own Load is still running
    w.C.Load();
  };
  w.A.Load();
  w.A.Load();
  w.B.Show();
  EXPECT_EQ(w.log, (Log{"A.Load", "B.Load", "C.Load"}));
  EXPECT_FALSE(w.A.loading());
  EXPECT_EQ(w.existing(), (std::vector<std::string>{"A", "B", "C"}));
  // A counts because the Show inside its own Load took effect, and B because it was shown at the
  // end. C was only loaded.
  EXPECT_EQ(w.rig.app.visibleCount(), 2);
}

TEST(VbFormLifecycle, CreationOrderAndVisibleCount) {
  Windows w;
  // Show loads a window that does not exist yet, so C becomes the oldest although A is the first
  // one loaded by name.
  w.C.Show();
  w.A.Load();
  w.B.Show();
  EXPECT_EQ(w.existing(), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(w.rig.app.visibleCount(), 2);
  w.C.Hide();
  // Hiding a hidden window must not count down again: the count goes from 2 to 1 and stays there.
  w.C.Hide();
  EXPECT_EQ(w.rig.app.visibleCount(), 1);
  // A window made again after its unload is the newest.
  ASSERT_TRUE(w.C.Unload());
  w.C.Load();
  EXPECT_EQ(w.existing(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_FALSE(w.C.visible());
  EXPECT_EQ(w.rig.app.visibleCount(), 1);
}

TEST(VbFormLifecycle, CloseHandlingRunsBeforeUnloadAndMayCancel) {
  struct Case {
    int16_t refuseQuery, refuseUnload;
    bool unloaded;
    Log log;
  };
  // A refusal in QueryUnload stops the close before Form_Unload is reached. A refusal in
  // Form_Unload comes after both handlers have logged, and the window still stays loaded and
  // visible.
  const Case cases[] = {
      {0, 0, true, {"A.QueryUnload(0)", "A.Unload"}},
      {-1, 0, false, {"A.QueryUnload(0)"}},
      {0, 1, false, {"A.QueryUnload(0)", "A.Unload"}},
  };
  for (const Case& c : cases) {
    Windows w;
    w.A.Show();
    // Drops the A.Load entry that Show caused, so that only the close handling is compared.
    w.log.clear();
    w.A.refuseQuery = c.refuseQuery;
    w.A.refuseUnload = c.refuseUnload;
    w.A.requestClose();
    EXPECT_EQ(w.log, c.log);
    EXPECT_EQ(w.A.exists(), !c.unloaded);
    EXPECT_EQ(w.A.visible(), !c.unloaded);
    EXPECT_EQ(w.rig.app.visibleCount(), c.unloaded ? 0 : 1);
  }
}

TEST(VbFormLifecycle, UnloadFromCodeTellsTheMode) {
  Windows w;
  w.A.Load();
  w.log.clear();
  EXPECT_TRUE(w.A.Unload(vb::UnloadMode::AppWindows));
  // With no window left to unload, the call returns false and runs neither handler, so the log
  // below holds one pair.
  EXPECT_FALSE(w.A.Unload());  // gone already
  EXPECT_EQ(w.log, (Log{"A.QueryUnload(2)", "A.Unload"}));
}

TEST(VbFormLifecycle, AnUnloadAlreadyUnderWayDoesNothing) {
  Windows w;
  w.A.Show();
  // Starts as true so that the false expected below can only come from the nested call.
  bool again = true;
  w.A.onUnload = [&] {
    again = w.A.Unload();
    w.A.requestClose();
  };
  w.log.clear();
  EXPECT_TRUE(w.A.Unload());
  EXPECT_FALSE(again);
  EXPECT_EQ(w.log, (Log{"A.QueryUnload(1)", "A.Unload"}));
  // Once done, the window can be made and unloaded again.
  w.A.onUnload = nullptr;
  w.A.Load();
  EXPECT_TRUE(w.A.Unload());
}

TEST(VbFormLifecycle, AWindowWithoutCloseBoxIgnoresTheCloseBox) {
  Windows w;
  w.C.Show();
  w.log.clear();
  w.C.requestClose();
  EXPECT_TRUE(w.C.visible());
  EXPECT_TRUE(w.log.empty());
  EXPECT_TRUE(w.C.Unload());  // code still can
}

TEST(VbFormLifecycle, AHiddenWindowKeepsItsValues) {
  Windows w;
  w.A.Show();
  w.A.Text1.setText("kept");
  // Disabling the box shows that properties other than the text survive hiding as well.
  w.A.Text1.setEnabled(false);
  w.A.Hide();
  EXPECT_TRUE(w.A.exists());
  EXPECT_FALSE(w.A.Text1.operable());
  w.A.Show();
  EXPECT_EQ(w.A.Text1.text(), "kept");
  EXPECT_FALSE(w.A.Text1.enabled());
  // A single Load entry proves that the second Show reused the hidden window instead of loading it
  // afresh.
  EXPECT_EQ(w.log, Log{"A.Load"});
}

}  // namespace

namespace {

TEST(VbFormLifecycle, ADisabledWindowBlocksTheOperatorButNotTheCode) {
  Windows w;
  w.A.Show();
  w.A.setEnabled(false);
  EXPECT_FALSE(w.A.Text1.operable());
  // Typing is dropped while the window is disabled, although the box itself was never disabled.
  w.A.Text1.userType("typed");
  EXPECT_EQ(w.A.Text1.text(), "");
  w.A.Text1.setText("by code");
  EXPECT_EQ(w.A.Text1.text(), "by code");
  w.A.setEnabled(true);
  w.A.Text1.userType("typed");
  // The typed text replaces what the code had set; it is not added to it.
  EXPECT_EQ(w.A.Text1.text(), "typed");
}

}  // namespace
