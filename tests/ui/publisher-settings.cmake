# The publisher's settings as the build checks them and writes them into the program
# (cmake/Publisher.cmake): the texts a C++ literal must hold for a setting, the settings refused
# with the reason, and a configuration of the project that stops at a notice of two lines.
#
#   cmake -DSOURCE=<project> -DSCRATCH=<folder for the configuration> -P publisher-settings.cmake
include("${SOURCE}/cmake/Publisher.cmake")
set(failed 0)

# The literal's text for a setting: Latin-1, bytes above 127 as three octal digits.
function(expect_literal text expected)
  tremalux_publisher_literal(literal "${text}")
  if(NOT literal STREQUAL expected)
    message(SEND_ERROR "literal of \"${text}\": got \"${literal}\", expected \"${expected}\"")
  endif()
endfunction()
expect_literal("TREMALUX by the TREMALUX team is freeware." "TREMALUX by the TREMALUX team is freeware.")
expect_literal("© 2026 TREMALUX" "\\251 2026 TREMALUX")
expect_literal("Zürich ÿ" "Z\\374rich \\377")
expect_literal("©9 digits after an escape" "\\2519 digits after an escape")
expect_literal("a \"quote\" and a \\ backslash" "a \\\"quote\\\" and a \\\\ backslash")
expect_literal("semi;colon" "semi;colon")

# What the check says of three settings: nothing, or a sentence that starts as given.
function(expect_problem host mail notice expected)
  tremalux_publisher_problem(problem "${host}" "${mail}" "${notice}")
  if(expected STREQUAL "")
    if(NOT problem STREQUAL "")
      message(SEND_ERROR "\"${host}\", \"${mail}\", \"${notice}\": refused (${problem}), expected to pass")
    endif()
  else()
    string(FIND "${problem}" "${expected}" at)
    if(NOT at EQUAL 0)
      message(SEND_ERROR "\"${host}\", \"${mail}\", \"${notice}\": got \"${problem}\", expected \"${expected}...\"")
    endif()
  endif()
endfunction()
set(host "www.tremalux.example")
set(mail "info@tremalux.example")
set(notice "TREMALUX by the TREMALUX team is freeware.")
expect_problem("${host}" "${mail}" "${notice}" "")
expect_problem("Www.Tremalux.Example" "prizes+lotto@mail.tremalux-2.example" "© 2026 The \"TREMALUX\" team" "")
expect_problem("localhost" "a.b@localhost" "x" "")
string(REPEAT "a" 63 longest)
expect_problem("${longest}.example" "${mail}" "${notice}" "")

expect_problem("" "${mail}" "${notice}" "PublisherHost \"\" is not a host name")
expect_problem("http://www.tremalux.example" "${mail}" "${notice}" "PublisherHost \"http://www.tremalux.example\" is not a host name")
expect_problem("www.tremalux.example/index.htm" "${mail}" "${notice}" "PublisherHost \"www.tremalux.example/index.htm\" is not a host name")
expect_problem("-www.tremalux.example" "${mail}" "${notice}" "PublisherHost \"-www.tremalux.example\" is not a host name")
expect_problem("www..example" "${mail}" "${notice}" "PublisherHost \"www..example\" is not a host name")
expect_problem("www.tremalux.example." "${mail}" "${notice}" "PublisherHost \"www.tremalux.example.\" is not a host name")
expect_problem("www tremalux.example" "${mail}" "${notice}" "PublisherHost \"www tremalux.example\" is not a host name")
expect_problem("a${longest}.example" "${mail}" "${notice}" "PublisherHost \"a${longest}.example\" is not a host name: the label")
expect_problem("www.zürich.example" "${mail}" "${notice}" "PublisherHost \"www.zürich.example\" is not a host name")

expect_problem("${host}" "info" "${notice}" "PublisherMail \"info\" is not an e-mail address")
expect_problem("${host}" "info@" "${notice}" "PublisherMail \"info@\": \"\" is not a host name")
expect_problem("${host}" "@tremalux.example" "${notice}" "PublisherMail \"@tremalux.example\" is not an e-mail address")
expect_problem("${host}" "in fo@tremalux.example" "${notice}" "PublisherMail \"in fo@tremalux.example\" is not an e-mail address")
expect_problem("${host}" ".info@tremalux.example" "${notice}" "PublisherMail \".info@tremalux.example\" is not an e-mail address")
expect_problem("${host}" "info@tremalux_example" "${notice}" "PublisherMail \"info@tremalux_example\": \"tremalux_example\" is not a host name")
expect_problem("${host}" "mailto:info@tremalux.example" "${notice}" "PublisherMail \"mailto:info@tremalux.example\" is not an e-mail address")

expect_problem("${host}" "${mail}" "first line\nsecond line" "PublisherNotice must be one line of text")
expect_problem("${host}" "${mail}" "a\ttab" "PublisherNotice must be one line of text")
expect_problem("${host}" "${mail}" "" "PublisherNotice is empty")
expect_problem("${host}" "${mail}" "   " "PublisherNotice is empty")
expect_problem("${host}" "${mail}" "5 € a ticket" "PublisherNotice \"5 € a ticket\" holds a character beyond Latin-1")

# The project's own configuration stops at the check, with the reason, before anything is built.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${SCRATCH}" "-DPublisherNotice=TREMALUX is freeware.\nSecond line."
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${SCRATCH}")
string(FIND "${err}" "PublisherNotice must be one line of text" at)
if(result EQUAL 0 OR at LESS 0)
  message(SEND_ERROR "configuring with a notice of two lines: exit ${result}, stderr:\n${err}")
endif()
