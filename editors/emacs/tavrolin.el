;;; tavrolin.el --- VB6 modules with the Tavrolin language server  -*- lexical-binding: t -*-

;; Package-Requires: ((emacs "28.1") (eglot "1.9"))

;;; Commentary:

;; A major mode for VB6 modules and projects (.cls .frm .ctl .pag .dob .bas .vbp .vbg), read and
;; written in Windows-1252 with CR LF; `tavrolin lsp' as their eglot server; and
;; `tavrolin-add-property', which asks for a new property's fields in the minibuffer.
;;
;;   (add-to-list 'load-path "~/.emacs.d/lisp")
;;   (require 'tavrolin)
;;   (add-hook 'tavrolin-vb6-mode-hook #'eglot-ensure)

;;; Code:

(require 'cl-lib)

(defgroup tavrolin nil
  "VB6 modules with the Tavrolin language server."
  :group 'languages)

(defcustom tavrolin-program "tavrolin"
  "The Tavrolin program: a name on `exec-path' or a file name."
  :type 'string)

(defconst tavrolin-module-regexp "\\.\\(?:cls\\|frm\\|ctl\\|pag\\|dob\\|bas\\)\\'"
  "File names of the modules the language server serves.")

(defconst tavrolin-file-regexp "\\.\\(?:cls\\|frm\\|ctl\\|pag\\|dob\\|bas\\|vbp\\|vbg\\)\\'"
  "File names of VB6 modules and projects.")

(defconst tavrolin-vb6-keywords
  '("AddressOf" "And" "As" "Boolean" "ByRef" "Byte" "ByVal" "Call" "Case" "Const" "Currency"
    "Date" "Declare" "Dim" "Do" "Double" "Each" "Else" "ElseIf" "End" "Enum" "Eqv" "Erase"
    "Error" "Event" "Exit" "Explicit" "False" "For" "Friend" "Function" "Get" "GoSub" "GoTo"
    "If" "Imp" "Implements" "In" "Integer" "Is" "Let" "Lib" "Like" "Long" "Loop" "Me" "Mod"
    "New" "Next" "Not" "Nothing" "Object" "On" "Option" "Optional" "Or" "ParamArray"
    "Preserve" "Private" "Property" "Public" "RaiseEvent" "ReDim" "Resume" "Select" "Set"
    "Single" "Static" "Step" "String" "Sub" "Then" "To" "True" "Type" "TypeOf" "Until"
    "Variant" "WEnd" "While" "With" "WithEvents" "Xor")
  "VB6's keywords and built-in types.")

(defconst tavrolin-vb6-font-lock-keywords
  `((,(concat "^[ \t]*\\(?:\\(?:Public\\|Private\\|Friend\\|Static\\)[ \t]+\\)*"
              "\\(?:Sub\\|Function\\|Property[ \t]+\\(?:Get\\|Let\\|Set\\)\\)[ \t]+\\([[:alpha:]][[:alnum:]_]*\\)")
     1 font-lock-function-name-face)
    ("^[ \t]*\\(Attribute\\|VERSION\\|BEGIN\\|Begin\\|END\\)\\_>" 1 font-lock-preprocessor-face)
    ("^[ \t]*#\\(?:If\\|ElseIf\\|Else\\|End If\\|Const\\)\\_>" . font-lock-preprocessor-face)
    ("\\_<Rem\\_>.*$" . font-lock-comment-face)
    (,(regexp-opt tavrolin-vb6-keywords 'symbols) . font-lock-keyword-face)
    ("\\_<&H[[:xdigit:]]+&?\\_>\\|\\_<[0-9]+\\(?:\\.[0-9]*\\)?\\(?:E[-+]?[0-9]+\\)?[%&!#@]?"
     . font-lock-constant-face))
  "Highlighting of VB6 code; VB6 ignores case, and so do these.")

(defvar tavrolin-vb6-mode-syntax-table
  (let ((table (make-syntax-table)))
    (modify-syntax-entry ?' "<" table)
    (modify-syntax-entry ?\n ">" table)
    (modify-syntax-entry ?\" "\"" table)
    (modify-syntax-entry ?\\ "." table)  ; no escape character in VB6 strings
    (modify-syntax-entry ?_ "_" table)
    (dolist (c '(?+ ?- ?* ?/ ?& ?= ?< ?> ?^))
      (modify-syntax-entry c "." table))
    table)
  "Syntax of VB6 code: a quote starts a comment, strings double their quotes.")

;;;###autoload
(define-derived-mode tavrolin-vb6-mode prog-mode "VB6"
  "Major mode for VB6 modules and projects."
  (setq-local comment-start "' ")
  (setq-local comment-start-skip "'+[ \t]*")
  (setq-local comment-end "")
  (setq-local font-lock-defaults '(tavrolin-vb6-font-lock-keywords nil t)))

;;;###autoload
(add-to-list 'auto-mode-alist (cons tavrolin-file-regexp #'tavrolin-vb6-mode))
;; VB6 reads and writes its files in Windows-1252 with CR LF; so does Emacs, which keeps LF in
;; the buffer and converts on save.
;;;###autoload
(modify-coding-system-alist 'file tavrolin-file-regexp 'cp1252-dos)

(with-eval-after-load 'eglot
  (defvar eglot-server-programs)
  (add-to-list 'eglot-server-programs
               `(tavrolin-vb6-mode . ,(lambda (&optional _interactive) (list tavrolin-program "lsp")))))

(declare-function eglot--current-server-or-lose "eglot")
(declare-function eglot--path-to-uri "eglot")
(declare-function eglot--signal-textDocument/didChange "eglot")
(declare-function eglot-execute-command "eglot")

(defconst tavrolin-property-kinds '("read-write" "read-only" "write-only" "write-once"))
(defconst tavrolin-property-scopes '("default" "public" "friend" "private"))

(defun tavrolin--read-field (prompt)
  "Read a field with PROMPT; an empty answer is nil (the field keeps the proposal)."
  (let ((answer (read-string prompt)))
    (unless (string-empty-p answer) answer)))

(defun tavrolin--read-choice (prompt choices)
  "Read one of CHOICES with PROMPT; an empty answer is nil."
  (let ((answer (completing-read prompt choices nil t)))
    (unless (string-empty-p answer) answer)))

;;;###autoload
(defun tavrolin-add-property (name &optional fields)
  "Insert the property NAME at point, as the dialog's Insert would.
FIELDS is a plist of the dialog's other fields (:dataType, :kind, :arguments,
:memberVariable, :initValue, :scope, :description); a field left out keeps the
dialog's proposal.  Interactively, each is asked for in the minibuffer."
  (interactive
   (let ((name (read-string "Property name: ")))
     (list name
           (cl-loop for (key value)
                    on (list :dataType (tavrolin--read-field "Data type (empty: the proposal): ")
                             :kind (tavrolin--read-choice "Kind (empty: read-write): " tavrolin-property-kinds)
                             :arguments (tavrolin--read-field "Arguments (empty: none): ")
                             :description (tavrolin--read-field "Description (empty: none): "))
                    by #'cddr
                    when value append (list key value)))))
  (unless (buffer-file-name) (user-error "The buffer visits no file"))
  (let ((server (eglot--current-server-or-lose))
        (line (1- (line-number-at-pos nil t))))
    ;; The edit is made for the buffer the server knows: send it the changes not yet sent.
    (eglot--signal-textDocument/didChange)
    (eglot-execute-command
     server 'tavrolin.addProperty
     (vector (append (list :uri (eglot--path-to-uri (buffer-file-name)) :line line :name name) fields)))))

(provide 'tavrolin)
;;; tavrolin.el ends here
