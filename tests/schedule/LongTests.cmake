# The tests that hold a ctest slot longest, started first. ctest starts the highest COST
# first; after a run it keeps each test's time in the build folder and goes by that, but a
# fresh build folder has none, and then these would start in the order they were defined:
# the last of them could end the run alone, the other processors idle. Two of them mostly
# wait on a clock at half the real speed (the progress window's 108 ticks): each is placed
# after a test that keeps a processor busy, so that their waits overlap work. A name not
# found (a test renamed or not built, as without the interface) is passed over by ctest.

# With the interface: the window drawing tool (about 25 s of processor), the Wi-Fi reset's
# progress window (17 s, waiting), the planted includes compiled (10 s), the advanced
# setting dialog's default reset (17 s, waiting), the tiled image (5-10 s).
set_tests_properties(ScreenshotTool.AllDrawsEveryListedWindowInBothLanguages PROPERTIES COST 100)
set_tests_properties(ViewConnectTest.WifiResetDrivesTheProgressWindowsFactoryMode PROPERTIES COST 90)
set_tests_properties(include_fence_tests PROPERTIES COST 80)
set_tests_properties(AdvSetingEndToEnd.LoadDefaultResetsTheNetworkModuleWithTheDialogDisabled
  PROPERTIES COST 70)
set_tests_properties(TiledImage.PaintsThePixelsOfTheWholeImage PROPERTIES COST 60)
# A device back after 2 s, three times, on 250 ms replies (about 25 s, waiting).
set_tests_properties(ViewReconnectTest.ADeviceBackGetsTheFieldsTypedAndNothingOfACutTransfer
  PROPERTIES COST 55)

# Their time limit: the suite's 120 s is some ten times what each of the others takes alone,
# but these take 10 to 60 s alone, most of it processor time, and a loaded machine (ctest -j16
# on eight processors beside other builds) gives a test a fifth of a processor or less:
# the tiled image's 11 s of processor took 30 s at a load average of 20 and more than 120 s
# at 45. Their limit is 600 s, the window drawing tool's own wait being 900 s.
set_tests_properties(ScreenshotTool.AllDrawsEveryListedWindowInBothLanguages
  ViewConnectTest.WifiResetDrivesTheProgressWindowsFactoryMode include_fence_tests
  AdvSetingEndToEnd.LoadDefaultResetsTheNetworkModuleWithTheDialogDisabled
  TiledImage.PaintsThePixelsOfTheWholeImage PROPERTIES TIMEOUT 600)
