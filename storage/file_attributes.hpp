#pragma once
// What a file carries besides its bytes, owner and mode: its extended attributes, among them
// its access ACL (system.posix_acl_access: `setfacl -m u:carol:rw`), user.* attributes and
// security labels. A save that replaces the file gives them to the new one.
namespace dayvane {

// Makes the extended attributes of the open file `to` those of `from`: each of `from`'s is set
// on `to` (unless it holds that value already, as a label the system gives every new file
// may), and an ACL `to` has that `from` has not is removed; other attributes of `to` alone are
// the system's and stay. 0, or the errno value of the first that could not be copied (EPERM
// for a security.* attribute only a privileged process may set, ENOTSUP where `to` can hold
// none).
// Written by hand: libattr's attr_copy_fd leaves the ACL to libacl and skips what
// /etc/xattr.conf lists; copying every attribute is the one loop below.
int copyExtendedAttributes(int from, int to);

}  // namespace dayvane
