;;; actions.el --- drives `tavrolin lsp' through eglot as tavrolin.el sets it up  -*- lexical-binding: t -*-
;; Opens the module (read as Windows-1252 with CR LF: the buffer holds LF), adds a member
;; variable, applies "Encapsulate …" on its line and "Add remembered property …" in a procedure,
;; runs `tavrolin-add-property' with its answers given to the minibuffer, and saves. Writes the
;; lines it used to TAVROLIN_REPORT.

(require 'cl-lib)
(require 'eglot)
(require 'tavrolin)

(defun actions-fail (format-string &rest args)
  (message "emacs client: %s" (apply #'format format-string args))
  (kill-emacs 1))

(defun actions-wait (seconds what predicate)
  "Process events until PREDICATE holds, at most SECONDS; else fail saying WHAT."
  (let ((limit (+ (float-time) seconds)))
    (while (not (funcall predicate))
      (when (> (float-time) limit) (actions-fail "no %s after %s s" what seconds))
      (accept-process-output nil 0.05))))

(defun actions-goto (text)
  "Put point at the start of the line TEXT; return its line (from 1)."
  (goto-char (point-min))
  (unless (re-search-forward (concat "^" (regexp-quote text) "$") nil t)
    (actions-fail "no line %S" text))
  (beginning-of-line)
  (line-number-at-pos))

(defun actions-apply (title)
  "Apply the code action TITLE at point, chosen as a user picks it."
  (let ((last-nonmenu-event t))  ; a keyboard command: the choice is read, not a menu
    (cl-letf (((symbol-function 'completing-read)
               (lambda (_prompt items &rest _)
                 (or (car (assoc title items))
                     (actions-fail "no action %S among %S" title (mapcar #'car items))))))
      (eglot-code-actions (point) (point) nil t))))

(setq eglot-confirm-server-initiated-edits nil
      tavrolin-program (getenv "TAVROLIN_EXE"))
(add-hook 'tavrolin-vb6-mode-hook #'eglot-ensure)

(condition-case err
    (let ((file (getenv "TAVROLIN_MODULE")) declaration caret width)
      (find-file file)
      (unless (eq major-mode 'tavrolin-vb6-mode) (actions-fail "opened in %s" major-mode))
      (unless (and (eq (coding-system-base buffer-file-coding-system) 'windows-1252)
                   (eq (coding-system-eol-type buffer-file-coding-system) 1))
        (actions-fail "read as %s" buffer-file-coding-system))
      (when (save-excursion (goto-char (point-min)) (search-forward "\r" nil t))
        (actions-fail "the buffer holds CR"))
      (font-lock-ensure)
      (actions-goto "Option Explicit")
      (unless (eq (get-text-property (point) 'face) 'font-lock-keyword-face)
        (actions-fail "Option is in %S" (get-text-property (point) 'face)))
      (run-hooks 'post-command-hook)  ; where `eglot-ensure' connects
      (actions-wait 30 "eglot connection" (lambda () (and (eglot-current-server) eglot--managed-mode)))

      ;; A new member variable, typed into the buffer.
      (actions-goto "Private m_Author As String")
      (forward-line 1)
      (insert "Private m_Pages As Long\n")
      (setq declaration (actions-goto "Private m_Pages As Long"))
      (actions-apply "Encapsulate m_Pages as property Pages")

      (setq caret (actions-goto "    Author = m_Author"))
      (actions-apply "Add remembered property Shelf")

      (setq width (actions-goto "    m_Title = newValue"))
      (let ((answers (list "Width" "Single" "read-only" "" "Breite \u00fcber alles")))
        (cl-letf (((symbol-function 'read-string) (lambda (&rest _) (pop answers)))
                  ((symbol-function 'completing-read) (lambda (&rest _) (pop answers))))
          (call-interactively #'tavrolin-add-property))
        (when answers (actions-fail "unused answers %S" answers)))
      (actions-wait 10 "added property" (lambda () (save-excursion (goto-char (point-min))
                                                                   (search-forward "Property Get Width" nil t))))
      (when (save-excursion (goto-char (point-min)) (search-forward "\r" nil t))
        (actions-fail "the edits brought CR into the buffer"))
      (save-buffer)
      (with-temp-file (getenv "TAVROLIN_REPORT")
        (insert (format "%d %d %d\n" declaration caret width)))
      (with-timeout (10 (actions-fail "the server did not shut down"))
        (eglot-shutdown (eglot-current-server)))
      (kill-emacs 0))
  (error (actions-fail "%S" err)))
