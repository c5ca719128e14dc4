# Every test draws off screen and plays into no sound card. CTest includes this after the discovered tests, whose
# names are then in skyvault_tests_TESTS.
if(skyvault_tests_TESTS)
    set_tests_properties(${skyvault_tests_TESTS} PROPERTIES ENVIRONMENT
                                                            "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endif()
